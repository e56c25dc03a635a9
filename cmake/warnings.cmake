# Warnings on and clean for all of the project's own code.
set(GRIFONET_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)

if(GRIFONET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

function(grifonet_warnings target)
  target_compile_options(${target} PRIVATE ${GRIFONET_WARNINGS})
endfunction()
