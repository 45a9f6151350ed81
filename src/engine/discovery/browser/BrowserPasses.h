#pragma once
// The keys in which Windows and its browser component keep per-program
// settings: elevation and drag-and-drop policies, menu extensions, feature
// control lists, the audio policy store, protocol handlers, network tracing,
// notification-area icons, suggested Store apps and portable-device autoplay
// handlers. Each pass hands a key or value to the program its executable,
// name or package id names; the elevation policies may create programs.
// User-interface thread only.
#include "foundation/text/Text.h"

void FindApps_Registry_IE_ElevationPolicy();
void FindApps_Registry_SuggestedApps();
void FindApps_Registry_FeatureControl();
void FindApps_Registry_IE_FeatureControl();
void FindApps_Registry_IE_MenuExt();
void FindApps_Registry_IE_AudioPolicy();
void FindApps_Registry_IE_ProtocolExecute();
void FindApps_Registry_Tracing();
void FindApps_Registry_NotifyIconSettings();
void FindApps_Registry_EventHandlersWPD();

// A common program name made of the first one or two folders below a
// program-files folder ("...\acme\writer\" gives "acme writer", else "acme"
// or "writer"); empty for another path.
Text GetAppNameFromProgramFilesPath(TextView path);
