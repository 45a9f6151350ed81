// A library named like the system's restore client but without its export,
// planted beside a test program, as an attacker would plant one beside ours.
#include <windows.h>

extern "C" __declspec(dllexport) int PlantedLibraryMarker() { return 1; }

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
