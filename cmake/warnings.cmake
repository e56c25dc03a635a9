# Warnings on and clean for all of the project's own code.
set(GRIFONET_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)

if(GRIFONET_SANITIZE)
  # The sanitizers' instrumentation makes GCC 12 see "maybe uninitialized" values inside the
  # standard library (std::function in <regex>) that are not there: a warning, not an error,
  # in this build alone.
  list(APPEND GRIFONET_WARNINGS -Wno-error=maybe-uninitialized)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

function(grifonet_warnings target)
  target_compile_options(${target} PRIVATE ${GRIFONET_WARNINGS})
endfunction()
