#pragma once
// The app model's answers to the engine's knowledge (TAppModelQueries) and the
// entry of its own indexes in the engine's register.
// InitAppModel installs them at start-up, after InstalledApps_Init; a second
// call does nothing. The installed instance lives for the whole run.

void InitAppModel();
