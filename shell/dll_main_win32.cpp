// The module's load and unload entry. Only the run-time library initialises itself when the
// module is loaded; the plug-in's own code runs on the host's first message.
#include <windows.h>

// Process attach and detach, thread attach and detach alike: success, and nothing else.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
