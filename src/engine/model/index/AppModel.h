#pragma once
// The app model's answers to the engine's knowledge (TAppModelQueries).
// InitAppModel installs them at start-up, after InstalledApps_Init; a second
// call does nothing. The installed instance lives for the whole run.

void InitAppModel();
