// The module's platform layer: drive C mapping, the exclusive open of the plot file, the
// bounded CRT calls, and (outside Windows) the stand-in of the shell call that starts the
// companion program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/crt_secure.h"
#include "common/drive_c.h"
#include "platform/exclusive_file.h"
#include "platform/windows_shell.h"

#ifndef _WIN32
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#endif

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so checks that
// must tell the two apart ask fs::exists or fs::file_size instead.
std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Replaces whatever the file held. The stream closes on return, so the content can be read by
// another process straight afterwards.
void WriteWholeFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// Two random draws keep the folders of test processes running at the same time apart.
std::string UniqueName(const char* stem) {
  static std::random_device random;
  return std::string(stem) + "-" + std::to_string(random()) + "-" + std::to_string(random());
}

#ifndef _WIN32
// Sets an environment variable for the length of a test and puts the old value back after.
class ScopedEnvironment {
 public:
  // A null value unsets the variable for the test. The old value is copied before the change,
  // because setenv and unsetenv may invalidate the pointer that getenv returned.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (hadOld_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  // A copy would put the old value back a second time, possibly over a change made in between.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::string old_;
  // Tells a variable that was unset from one that was set to an empty string, since old_ is empty
  // in both cases.
  bool hadOld_ = false;
};
#endif

// A fresh folder with GrifonetAi in it, named by Windows paths. Outside Windows it stands
// for drive C, so the module's own paths ("C:\GrifonetAi\...") lead into it; on Windows
// (drive C is the real one) the paths name the temporary folder itself.
class ScratchDrive : public testing::Test {
 protected:
  void SetUp() override {
    local_ = fs::temp_directory_path() / UniqueName("grifonet-platform-test");
    // The folder is made before the environment points at it, so drive C exists by the time a test
    // body runs.
    fs::create_directories(local_ / "GrifonetAi");
#ifdef _WIN32
    windowsRoot_ = local_.string();
#else
    driveC_ = std::make_unique<ScopedEnvironment>("GRIFONET_DRIVE_C", local_.c_str());
    windowsRoot_ = "C:";
#endif
  }
  void TearDown() override {
#ifndef _WIN32
    // Restores GRIFONET_DRIVE_C before the folder goes, so the setting does not name a removed
    // folder.
    driveC_.reset();
#endif
    // The overload with an error code does not throw, so a file that cannot be deleted does not
    // fail the test.
    std::error_code ignored;
    fs::remove_all(local_, ignored);
  }

  // relative: names separated by '\'.
  std::string WindowsPath(const std::string& relative) const {
    // With the root "C:", "GrifonetAi\VarselAi.plt" becomes "C:\GrifonetAi\VarselAi.plt", which is
    // the form the module itself uses.
    return windowsRoot_ + "\\" + relative;
  }
  // Names the same file as WindowsPath does, but without going through MapWindowsPath, so a test
  // can check the module's result independently of its mapping. The separators are changed because
  // a backslash is an ordinary character in a path outside Windows.
  fs::path LocalPath(const std::string& relative) const {
    std::string withSlashes = relative;
    for (char& c : withSlashes) {
      if (c == '\\') c = '/';
    }
    return local_ / withSlashes;
  }

  fs::path local_;
  std::string windowsRoot_;
#ifndef _WIN32
  // Held by pointer because the variable is set in SetUp, once local_ is known, and put back in
  // TearDown rather than when the fixture is destroyed.
  std::unique_ptr<ScopedEnvironment> driveC_;
#endif
};

// ---------------------------------------------------------------------------------------
// Drive C

#ifdef _WIN32

TEST(DriveC, WindowsPathsAreTheirOwnLocalPaths) {
  // On Windows there is neither mapping nor refusal: other drives and relative names come back
  // unchanged, unlike in the table for the other systems.
  for (const char* path : {"C:\\GrifonetAi\\VarselAi.plt", "D:\\x", "relative\\name"}) {
    EXPECT_EQ(MapWindowsPath(path), path);
  }
  EXPECT_EQ(MapWindowsPath(nullptr), "");
  EXPECT_EQ(DriveCFolder(), "C:\\");
}

#else

struct MappingCase {
  const char* windowsPath;
  const char* localPath;  // "" when refused
};

TEST(DriveC, MapsPathsOnDriveCAndRefusesTheRest) {
  // The test makes nothing under this folder; the results are compared as text.
  ScopedEnvironment driveC("GRIFONET_DRIVE_C", "/srv/drive_c");
  // Either slash and either case of the drive letter are accepted, empty and "." parts drop out,
  // and blanks and dots at the end of a name are cut as Windows does, so "Quillane.exe. ." ends as
  // "Quillane.exe". A ".." is refused even where the result would stay on the drive, as in
  // "C:\GrifonetAi\..\VarselAi.plt". "C:GrifonetAi" is refused because without the separator it is
  // relative to the drive's current folder.
  const MappingCase cases[] = {
      {"C:\\GrifonetAi\\VarselAi.plt", "/srv/drive_c/GrifonetAi/VarselAi.plt"},
      {"c:\\GrifonetAi\\VarselAi.plt", "/srv/drive_c/GrifonetAi/VarselAi.plt"},
      {"C:/GrifonetAi/VarselAi.plt", "/srv/drive_c/GrifonetAi/VarselAi.plt"},
      {"C:\\GrifonetAi", "/srv/drive_c/GrifonetAi"},
      {"C:\\GrifonetAi\\", "/srv/drive_c/GrifonetAi"},
      {"C:\\GrifonetAi\\\\.\\VarselAi.plt", "/srv/drive_c/GrifonetAi/VarselAi.plt"},
      {"C:\\GrifonetAi\\Quillane.exe ", "/srv/drive_c/GrifonetAi/Quillane.exe"},
      {"C:\\GrifonetAi\\Quillane.exe. .", "/srv/drive_c/GrifonetAi/Quillane.exe"},
      {"C:\\Name With Blanks\\a b.txt", "/srv/drive_c/Name With Blanks/a b.txt"},
      {"C:\\", "/srv/drive_c"},
      {"C:\\GrifonetAi\\..\\VarselAi.plt", ""},
      {"C:\\..\\etc\\passwd", ""},
      {"C:\\GrifonetAi\\..", ""},
      {"C:\\GrifonetAi\\...\\x", ""},
      {"C:\\GrifonetAi\\a:b", ""},
      {"C:\\GrifonetAi\\what?", ""},
      {"C:\\GrifonetAi\\tab\there", ""},
      {"D:\\GrifonetAi\\VarselAi.plt", ""},
      {"C:GrifonetAi\\VarselAi.plt", ""},
      {"C:", ""},
      {"\\GrifonetAi\\VarselAi.plt", ""},
      {"\\\\server\\share\\VarselAi.plt", ""},
      {"GrifonetAi\\VarselAi.plt", ""},
      {"/etc/passwd", ""},
      {"", ""},
  };
  for (const MappingCase& c : cases) {
    EXPECT_EQ(MapWindowsPath(c.windowsPath), c.localPath) << "for \"" << c.windowsPath << "\"";
  }
  EXPECT_EQ(MapWindowsPath(nullptr), "");
}

struct DriveCFolderCase {
  const char* driveC;       // GRIFONET_DRIVE_C, null for unset
  const char* xdgDataHome;  // XDG_DATA_HOME, null for unset
  const char* home;         // HOME
  const char* folder;       // "" when there is none
};

TEST(DriveC, FolderComesFromItsSettingOrTheDataHome) {
  // An empty GRIFONET_DRIVE_C counts as unset, and slashes at its end are dropped. The two
  // settings treat a relative path differently: a relative XDG_DATA_HOME falls back to HOME, while
  // a relative GRIFONET_DRIVE_C gives no folder at all instead of falling back.
  const DriveCFolderCase cases[] = {
      {"/srv/drive_c", "/data", "/home/u", "/srv/drive_c"},
      {"/srv/drive_c//", nullptr, "/home/u", "/srv/drive_c"},
      {"", nullptr, "/home/u", "/home/u/.local/share/grifonet/drive_c"},
      {nullptr, "/data", "/home/u", "/data/grifonet/drive_c"},
      {nullptr, "relative/data", "/home/u", "/home/u/.local/share/grifonet/drive_c"},
      {nullptr, nullptr, "/home/u/", "/home/u/.local/share/grifonet/drive_c"},
      {"relative/drive_c", nullptr, "/home/u", ""},
  };
  for (const DriveCFolderCase& c : cases) {
    // The three guards live for one pass of the loop, so each case starts from the real
    // environment and not from the case before it.
    ScopedEnvironment driveC("GRIFONET_DRIVE_C", c.driveC);
    ScopedEnvironment data("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(DriveCFolder(), c.folder)
        << "GRIFONET_DRIVE_C=" << (c.driveC ? c.driveC : "(unset)")
        << " XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
  }
}

TEST(DriveC, NoMappingWithoutAFolder) {
  // A relative setting must not turn into a path below the current folder; the mapping gives an
  // empty string instead.
  ScopedEnvironment driveC("GRIFONET_DRIVE_C", "relative/drive_c");
  EXPECT_EQ(MapWindowsPath("C:\\GrifonetAi\\VarselAi.plt"), "");
}

#endif

// ---------------------------------------------------------------------------------------
// Exclusive open

using ExclusiveOpen = ScratchDrive;

TEST_F(ExclusiveOpen, CreatesOrEmptiesTheFileAndWritesIt) {
  // The second pass starts with 19 characters in the file and writes 12, so a tail of the old
  // content would show in the final comparison.
  for (bool existed : {false, true}) {
    if (existed) WriteWholeFile(LocalPath("GrifonetAi\\VarselAi.plt"), "old content, longer");
    std::FILE* file = nullptr;
    ASSERT_EQ(OpenFileExclusive(&file, WindowsPath("GrifonetAi\\VarselAi.plt").c_str(), "w"), 0);
    ASSERT_NE(file, nullptr);
    // Checked before anything is written: it is the open itself that empties the file.
    EXPECT_EQ(fs::file_size(LocalPath("GrifonetAi\\VarselAi.plt")), 0u) << "existed: " << existed;
    std::fputs("U0,0;D400,0;", file);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(ReadWholeFile(LocalPath("GrifonetAi\\VarselAi.plt")), "U0,0;D400,0;");
  }
}

TEST_F(ExclusiveOpen, SecondOpenFailsWhileTheFirstHoldsAndTakesNothingFromIt) {
  std::string path = WindowsPath("GrifonetAi\\VarselAi.plt");
  std::FILE* first = nullptr;
  ASSERT_EQ(OpenFileExclusive(&first, path.c_str(), "w"), 0);
  std::fputs("U0,0;", first);
  // Puts the first five characters into the file itself. Left in the stream's buffer, they would
  // survive a second open that truncated the file, and the comparison below would miss the damage.
  ASSERT_EQ(std::fflush(first), 0);

  // Starts as a non-null value that is not dereferenced, so the check below proves that a failed
  // open overwrites the caller's pointer.
  std::FILE* second = reinterpret_cast<std::FILE*>(&first);  // must be reset to null
  EXPECT_EQ(OpenFileExclusive(&second, path.c_str(), "w"), EACCES);
  EXPECT_EQ(second, nullptr);

  std::fputs("D400,0;", first);
  ASSERT_EQ(std::fclose(first), 0);
  EXPECT_EQ(ReadWholeFile(LocalPath("GrifonetAi\\VarselAi.plt")), "U0,0;D400,0;");

  // Once closed, the file is free again.
  ASSERT_EQ(OpenFileExclusive(&second, path.c_str(), "w"), 0);
  std::fclose(second);
}

TEST_F(ExclusiveOpen, ReadersAreKeptOutWhileTheFileIsHeld) {
  std::string path = WindowsPath("GrifonetAi\\VarselAi.plt");
  std::FILE* writer = nullptr;
  ASSERT_EQ(OpenFileExclusive(&writer, path.c_str(), "w"), 0);
#ifdef _WIN32
  // On Windows the refusal comes at the open itself; elsewhere a plain open succeeds and the lock
  // is what keeps a reader out.
  std::FILE* reader = std::fopen(path.c_str(), "rb");
  EXPECT_EQ(reader, nullptr) << "a plain reader opened the held file";
  if (reader != nullptr) std::fclose(reader);
#else
  // The companion's way in: a shared lock, which the writer's exclusive one excludes.
  int reader = open(LocalPath("GrifonetAi\\VarselAi.plt").c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  // A flock lock belongs to the open file and not to the process, so the conflict shows even
  // though one process holds both ends. LOCK_NB makes the call fail at once where it would
  // otherwise wait for the writer.
  int locked = flock(reader, LOCK_SH | LOCK_NB);
  // Saved at once, because the checks that follow may make calls that change errno.
  int lockError = errno;
  EXPECT_NE(locked, 0);
  EXPECT_EQ(lockError, EWOULDBLOCK);
  close(reader);
#endif
  std::fclose(writer);
}

#ifndef _WIN32
TEST_F(ExclusiveOpen, FileHeldByAnotherProcessIsNeitherOpenedNorTruncated) {
  std::string path = WindowsPath("GrifonetAi\\VarselAi.plt");
  // One pipe for each direction: the child reports on "held" that it has the file, and the parent
  // answers on "release" when the child may close it. Without this order the parent's open could
  // come before or after the hold.
  int held[2];
  int release[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // The other process: holds the file with content in it until told to let go.
    std::FILE* file = nullptr;
    // The child leaves through _exit, so it neither runs the remaining tests nor flushes buffers
    // inherited from the parent. The exit codes 1 to 3 tell which step failed.
    if (OpenFileExclusive(&file, path.c_str(), "w") != 0) _exit(1);
    std::fputs("U0,0;D400,0;", file);
    // The content has to be in the file before the parent is told, since the parent reads it while
    // the child still holds the file.
    std::fflush(file);
    char signal = 'h';
    if (write(held[1], &signal, 1) != 1) _exit(2);
    if (read(release[0], &signal, 1) != 1) _exit(3);
    std::fclose(file);
    _exit(0);
  }
  char signal = 0;
  ASSERT_EQ(read(held[0], &signal, 1), 1) << "the holding process did not get the file";

  std::FILE* file = nullptr;
  int error = OpenFileExclusive(&file, path.c_str(), "w");
  // Read before the release, so it shows the file as the refused open left it. The results are
  // checked further down, once the child has been let go and collected.
  std::string contentWhileHeld = ReadWholeFile(LocalPath("GrifonetAi\\VarselAi.plt"));

  ASSERT_EQ(write(release[1], &signal, 1), 1);
  int status = 0;
  // Collecting the child also matters to later tests in this process: the last ShellStart test
  // expects that no child is left to wait for.
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  for (int fd : {held[0], held[1], release[0], release[1]}) close(fd);

  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(contentWhileHeld, "U0,0;D400,0;");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ExclusiveOpen, SomethingThatIsNotAFileIsRefusedWithoutWaiting) {
  // A FIFO in the file's place would block a plain open for writing until a reader came.
  ASSERT_EQ(mkfifo(LocalPath("GrifonetAi\\VarselAi.plt").c_str(), 0644), 0);
  std::FILE* file = nullptr;
  EXPECT_NE(OpenFileExclusive(&file, WindowsPath("GrifonetAi\\VarselAi.plt").c_str(), "w"), 0);
  EXPECT_EQ(file, nullptr);
}
#endif

// A link in the file's place is refused, never followed: neither its target nor, for a
// dangling one, the file it names is written or made.
TEST_F(ExclusiveOpen, ALinkInTheFilesPlaceIsRefusedAndItsTargetLeftAlone) {
  const fs::path target = LocalPath("elsewhere.txt");
  const fs::path link = LocalPath("GrifonetAi\\VarselAi.plt");
  for (bool dangling : {false, true}) {
    // Clears what the pass before left. Removing the link deletes the link and not its target, so
    // the target needs a removal of its own.
    std::error_code ignored;
    fs::remove(link, ignored);
    fs::remove(target, ignored);
    if (!dangling) WriteWholeFile(target, "not a plot");
    std::error_code made;
    fs::create_symlink(target, link, made);
    // Some systems, Windows accounts without the right to make links among them, refuse this; the
    // test is then skipped, not failed.
    if (made) GTEST_SKIP() << "no symbolic link can be made here: " << made.message();

    std::FILE* file = nullptr;
    EXPECT_NE(OpenFileExclusive(&file, WindowsPath("GrifonetAi\\VarselAi.plt").c_str(), "w"), 0) << "dangling: " << dangling;
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) std::fclose(file);
    // symlink_status looks at the link itself, so this also fails if the open had replaced the
    // link with a regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "dangling: " << dangling;
    if (dangling) {
      EXPECT_FALSE(fs::exists(target)) << "the dangling link's target was made";
    } else {
      EXPECT_EQ(ReadWholeFile(target), "not a plot");
    }
  }
}

#ifndef _WIN32
TEST_F(ExclusiveOpen, AFifoWithAReaderIsRefusedAndGetsNothing) {
  const fs::path fifo = LocalPath("GrifonetAi\\VarselAi.plt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // With a reader present, a non-blocking open for writing succeeds on a FIFO, while without one
  // it fails by itself. So this case needs the refusal to come from what kind of file it is.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::FILE* file = nullptr;
  EXPECT_EQ(OpenFileExclusive(&file, WindowsPath("GrifonetAi\\VarselAi.plt").c_str(), "w"), EACCES);
  EXPECT_EQ(file, nullptr);
  char byte = 0;
  // The read gives 0 when no writer has the FIFO open and -1 when one has it open but wrote
  // nothing. A result of 1 means that a byte got through.
  EXPECT_LE(read(reader, &byte, 1), 0) << "something was written into the FIFO";
  close(reader);
}
#endif

// The close keeps what was written or leaves the file empty, in place.
TEST_F(ExclusiveOpen, TheCloseKeepsTheContentOrEmptiesTheFile) {
  // The second pass reopens the file that the first one left with content, and must end with it
  // empty.
  for (bool keep : {true, false}) {
    std::FILE* file = nullptr;
    ASSERT_EQ(OpenFileExclusive(&file, WindowsPath("GrifonetAi\\VarselAi.plt").c_str(), "w"), 0);
    std::fputs("U0,0;D400,0;", file);
    // Dropping the content on request counts as success, so the result is 0 in both passes.
    EXPECT_EQ(CloseFileExclusive(file, keep), 0) << "keep: " << keep;
    // The unwanted plot is emptied and not deleted: the file stays in its place.
    EXPECT_TRUE(fs::is_regular_file(LocalPath("GrifonetAi\\VarselAi.plt")));
    EXPECT_EQ(ReadWholeFile(LocalPath("GrifonetAi\\VarselAi.plt")), keep ? "U0,0;D400,0;" : "") << "keep: " << keep;
  }
}

#ifndef _WIN32
// A write that fails at the file-size limit: what did reach the file goes, and so does what
// the close still writes from the buffer.
TEST_F(ExclusiveOpen, ContentThatCouldNotBeWrittenWholeIsNotKept) {
  const std::string path = WindowsPath("GrifonetAi\\VarselAi.plt");
  // The size limit applies to a whole process and, once lowered, may not be raised again, so a
  // child takes it on and the test process stays unlimited.
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Going over the limit sends SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error and the close can report it.
    signal(SIGXFSZ, SIG_IGN);
    // The loop below writes 100 times 7 characters, 700 in all, but the file can take 10. A plain
    // close would leave "D400,0;D40" behind, a plot cut off in the middle of a command.
    const struct rlimit limit = {10, 10};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    std::FILE* file = nullptr;
    if (OpenFileExclusive(&file, path.c_str(), "w") != 0) _exit(11);
    for (int i = 0; i < 100; ++i) std::fputs("D400,0;", file);
    // Asks to keep the content and still expects EIO: a plot that is not whole is dropped whatever
    // the caller wants. Exit code 12 stands for any other result.
    _exit(CloseFileExclusive(file, true) == EIO ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(fs::file_size(LocalPath("GrifonetAi\\VarselAi.plt")), 0u);
}
#endif

TEST_F(ExclusiveOpen, FailsWithoutCreatingAnythingWhenTheFolderIsMissing) {
  std::FILE* file = nullptr;
  EXPECT_EQ(OpenFileExclusive(&file, WindowsPath("Missing\\VarselAi.plt").c_str(), "w"), ENOENT);
  EXPECT_EQ(file, nullptr);
  // The missing folder is not made on the way to the failure.
  EXPECT_FALSE(fs::exists(LocalPath("Missing")));
}

TEST_F(ExclusiveOpen, RefusesBadArguments) {
  std::string path = WindowsPath("GrifonetAi\\VarselAi.plt");
  std::FILE* file = nullptr;
  EXPECT_EQ(OpenFileExclusive(nullptr, path.c_str(), "w"), EINVAL);
  EXPECT_EQ(OpenFileExclusive(&file, nullptr, "w"), EINVAL);
  EXPECT_EQ(OpenFileExclusive(&file, path.c_str(), nullptr), EINVAL);
  // Reading is not a mode this open offers, so "r" counts as a bad argument even with a good path.
  EXPECT_EQ(OpenFileExclusive(&file, path.c_str(), "r"), EINVAL);
  EXPECT_EQ(file, nullptr);
#ifndef _WIN32
  // A path that the drive C mapping refuses is reported like a missing file, not as a bad
  // argument.
  EXPECT_EQ(OpenFileExclusive(&file, "D:\\GrifonetAi\\VarselAi.plt", "w"), ENOENT);
  EXPECT_EQ(OpenFileExclusive(&file, "C:\\GrifonetAi\\..\\VarselAi.plt", "w"), ENOENT);
  // This is where the path with ".." would have led had it been resolved.
  EXPECT_FALSE(fs::exists(LocalPath("VarselAi.plt")));
#endif
}

// ---------------------------------------------------------------------------------------
// Bounded CRT calls

int FormatInto(char* buffer, std::size_t size, const char* format, ...) {
  // vsprintf_s takes a va_list, so this variadic wrapper lets the table's cases pass plain values.
  std::va_list values;
  va_start(values, format);
  int length = vsprintf_s(buffer, size, format, values);
  va_end(values);
  return length;
}

#ifdef _WIN32
// The run-time's default handler may end the process; the module's code never overflows,
// the test does on purpose.
void IgnoreInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int,
                            uintptr_t) {}

// Wine's run-time formats like the unbounded _vsnprintf on overflow: no -1 for a text that
// fills the buffer exactly, no terminating zero, no emptied buffer. The module's buffer never
// overflows, so only Windows itself is held to its documented behaviour here.
bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
#else
bool RunsUnderWine() { return false; }
#endif

TEST(BoundedFormat, WritesWhatFitsAndEmptiesTheBufferOnOverflow) {
#ifdef _WIN32
  // The old handler is kept and put back at the end, so that later tests run under the run-time's
  // own behaviour again.
  _invalid_parameter_handler previous = _set_invalid_parameter_handler(IgnoreInvalidParameter);
#endif
  struct Case {
    std::size_t size;
    long x;
    long y;
    int length;
    const char* text;
  };
  // "U141,282;" has 9 characters and needs 10 bytes with its zero: size 10 succeeds and size 9
  // gives -1. The lowest 32-bit values give 25 characters. They are written as -2147483647L - 1
  // because 2147483648 does not fit a 32-bit long before the minus sign is applied.
  const Case cases[] = {
      {50, 141, 282, 9, "U141,282;"},
      {50, -2147483647L - 1, -2147483647L - 1, 25, "U-2147483648,-2147483648;"},
      {10, 141, 282, 9, "U141,282;"},  // exactly fits with its terminating zero
      {9, 141, 282, -1, ""},           // one byte short
      {1, 0, 0, -1, ""},
  };
  for (const Case& c : cases) {
    // Under Wine the overflow cases alone are left out; the ones that fit still run.
    if (c.length < 0 && RunsUnderWine()) continue;
    char buffer[50];
    // The filling makes a missing terminating zero, or a buffer not emptied on overflow, show up
    // in the text comparison.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    // The call is told c.size while the array really has 50 bytes, so a write slightly past the
    // stated size would stay inside the array.
    EXPECT_EQ(FormatInto(buffer, c.size, "U%ld,%ld;", c.x, c.y), c.length) << "size " << c.size;
    EXPECT_STREQ(buffer, c.text) << "size " << c.size;
  }
#ifdef _WIN32
  _set_invalid_parameter_handler(previous);
#endif
}

// ---------------------------------------------------------------------------------------
// The shell's start of a program (the stand-in; on Windows the system's own is used)

#ifndef _WIN32

std::intptr_t ShellResult(HINSTANCE instance) { return reinterpret_cast<std::intptr_t>(instance); }

class ShellStart : public ScratchDrive {
 protected:
  // Sets the permissions explicitly, so whether the file can be executed does not depend on the
  // user's umask.
  void WriteProgram(const std::string& relative, const std::string& content, bool executable) {
    WriteWholeFile(LocalPath(relative), content);
    fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(LocalPath(relative), executable ? fs::perms::owner_all : readWrite);
  }

  // The started script records how it was started, then waits (a bounded time) for the
  // test to let it finish: a start that waited for the program would keep it waiting.
  static constexpr const char* kRecordingScript =
      "#!/bin/sh\n"
      "streams=\"$(readlink /proc/$$/fd/0) $(readlink /proc/$$/fd/1)\"\n"
      "streams=\"$streams $(readlink /proc/$$/fd/2)\"\n"
      "{ pwd -P; echo \"$#\"; echo \"$*\"; echo \"$streams\"; cat /proc/$$/stat; echo; }"
      " > started.tmp && mv started.tmp started.txt\n"
      "n=0\n"
      "while [ ! -e release ] && [ $n -lt 1000 ]; do sleep 0.01; n=$((n+1)); done\n"
      "if [ -e release ]; then result=released; else result='not released'; fi\n"
      "echo \"$result\" > finished.tmp\n"
      "mv finished.tmp finished.txt\n";

  // Waits up to 2000 times 10 ms, about 20 seconds, which is longer than the script's own wait of
  // about 10. A script that is not released therefore still gets to write "not released", and the
  // test can report that. The script renames its finished files into place, so a file that exists
  // is complete.
  bool WaitForFile(const fs::path& path) {
    for (int i = 0; i < 2000 && !fs::exists(path); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(path);
  }
};

struct StartFailureCase {
  const char* description;
  const char* verb;
  const char* file;
  const char* directory;  // relative to the scratch drive's root, or a full Windows path
  std::intptr_t result;
};

TEST_F(ShellStart, ReportsWhyAProgramCannotStartLikeWindows) {
  WriteProgram("GrifonetAi\\notes.txt", "not a program", false);
  WriteProgram("GrifonetAi\\garbage.exe", "\x7f" "garbage, neither a program nor a script", true);
  fs::create_directories(LocalPath("GrifonetAi\\folder.exe"));
  // A program that can start lies ready, so a case that wrongly gets past its bad folder or verb
  // has something to run and would leave started.txt.
  WriteProgram("GrifonetAi\\Quillane.exe", kRecordingScript, true);
  const StartFailureCase cases[] = {
      {"missing folder", nullptr, "Quillane.exe ", "Missing", 3},
      {"folder is a file", nullptr, "Quillane.exe ", "GrifonetAi\\notes.txt", 3},
      {"folder on another drive", nullptr, "Quillane.exe ", "D:\\GrifonetAi", 3},
      {"folder outside drive C", nullptr, "Quillane.exe ", "C:\\..\\GrifonetAi", 3},
      {"missing program", nullptr, "Missing.exe ", "GrifonetAi", 2},
      {"no program named", nullptr, " ", "GrifonetAi", 2},
      {"null program", nullptr, nullptr, "GrifonetAi", 2},
      {"program not executable", nullptr, "notes.txt", "GrifonetAi", 5},
      {"program is a folder", nullptr, "folder.exe", "GrifonetAi", 5},
      {"not a program format", nullptr, "garbage.exe", "GrifonetAi", 11},
      {"program path escapes the folder", nullptr, "..\\Quillane.exe", "GrifonetAi", 3},
      {"unknown verb", "print", "Quillane.exe ", "GrifonetAi", 31},
  };
  for (const StartFailureCase& c : cases) {
    // A colon marks a full Windows path, used as it is; other entries are put below the scratch
    // drive, so "Missing" becomes "C:\Missing".
    std::string directory = std::string(c.directory).find(':') != std::string::npos
                                ? std::string(c.directory)
                                : WindowsPath(c.directory);
    HINSTANCE result = ShellExecuteA(nullptr, c.verb, c.file, nullptr, directory.c_str(), SW_SHOW);
    EXPECT_EQ(ShellResult(result), c.result) << c.description;
  }
  EXPECT_FALSE(fs::exists(LocalPath("GrifonetAi\\started.txt"))) << "something was started";
}

struct RealStartCase {
  const char* parameters;
  const char* arguments;  // as the program sees them, joined by blanks
  const char* count;
};

TEST_F(ShellStart, StartsTheProgramDetachedInItsFolderAndReturnsAtOnce) {
  const RealStartCase cases[] = {
      {nullptr, "", "0"},  // the module's start: no arguments
      {" one  two ", "one two", "2"},
  };
  // Outlives the loop because the check for ended programs after it needs the last process id.
  long lastProgram = 0;
  for (const RealStartCase& c : cases) {
    // A "release" left from the pass before would let the new script finish at once, and an old
    // finished.txt would be taken for the new one.
    for (const char* name : {"started.txt", "finished.txt", "release"}) {
      fs::remove(LocalPath(std::string("GrifonetAi\\") + name));
    }
    WriteProgram("GrifonetAi\\Quillane.exe", kRecordingScript, true);

    HINSTANCE result = ShellExecuteA(nullptr, nullptr, "Quillane.exe ", c.parameters,
                                     WindowsPath("GrifonetAi").c_str(), SW_SHOW);
    // As with the Windows call, a result above 32 means the program was started.
    ASSERT_GT(ShellResult(result), 32);
    // Made after the call has returned. A start that waited for the program would return only
    // after the script had given up and written "not released".
    WriteWholeFile(LocalPath("GrifonetAi\\release"), "");

    ASSERT_TRUE(WaitForFile(LocalPath("GrifonetAi\\finished.txt")));
    EXPECT_EQ(ReadWholeFile(LocalPath("GrifonetAi\\finished.txt")), "released\n")
        << "the start waited for the program to end";

    // The lines come in the order the script echoes them: folder, argument count, arguments, the
    // three streams, and the process's stat line.
    std::istringstream started(ReadWholeFile(LocalPath("GrifonetAi\\started.txt")));
    std::string folder, count, arguments, streams, stat;
    std::getline(started, folder);
    std::getline(started, count);
    std::getline(started, arguments);
    std::getline(started, streams);
    std::getline(started, stat);
    // The script prints its folder with links resolved, so the expected path is resolved too; the
    // temporary folder may be reached through a link.
    EXPECT_EQ(folder, fs::canonical(LocalPath("GrifonetAi")).string());
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(arguments, c.arguments);
    EXPECT_EQ(streams, "/dev/null /dev/null /dev/null")
        << "the program kept the starter's standard streams";

    // /proc/<pid>/stat: the process id, the name, then state, parent, process group, session.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    // The text is cut after the last ')' because the name in parentheses may itself hold blanks or
    // brackets. From "12 (sh) S 1 12 12" there remains " S 1 12 12", which splits cleanly at the
    // blanks.
    std::string state;
    long parent = 0, group = 0, session = 0;
    fields >> state >> parent >> group >> session;
    EXPECT_NE(session, static_cast<long>(getsid(0))) << "the program shares the starter's session";
    EXPECT_EQ(group, session) << "the program leads a process group of its own";
    lastProgram = std::stol(stat.substr(0, stat.find(' ')));
  }
  // The last program has ended; the next call, even one that starts nothing, collects it.
  const std::string lastStat = "/proc/" + std::to_string(lastProgram) + "/stat";
  // State Z means that the process has ended but is not yet collected. The wait is bounded at 500
  // times 10 ms, and it matters because the call below can collect nothing that is still running.
  for (int i = 0; i < 500 && ReadWholeFile(lastStat).find(") Z ") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ShellExecuteA(nullptr, nullptr, "Missing.exe", nullptr, WindowsPath("GrifonetAi").c_str(), SW_SHOW);
  int status = 0;
  // WNOHANG gives 0 while a child is still running and a process id for one that ended
  // uncollected. Only -1 with ECHILD says that this process has no children left.
  pid_t reaped = waitpid(-1, &status, WNOHANG);
  int waitError = errno;
  EXPECT_EQ(reaped, -1) << "a program that ended is left for the starter to wait for";
  EXPECT_EQ(waitError, ECHILD);
}

#endif

}  // namespace
