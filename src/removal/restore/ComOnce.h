#pragma once
// COM for the restore point's calls. On the main thread COM is initialised at
// most once until it is uninitialised again; other threads initialise and
// uninitialise at every call. The main thread's flag is not locked: the main
// thread alone reads and writes it.

void CoInitializeOnce();
void CoUninitializeOnce();
// Whether CoInitializeOnce initialised COM on the main thread and no CoUninitializeOnce followed.
bool ComInitializedOnce();
