#pragma once
// How the start of an uninstall command went.

enum class TUninstallerLaunch {
  Launched,
  // The command had to run without the administrator's rights and no such
  // token could be had: it was not started.
  NoUnelevatedToken,
  Failed,
};
