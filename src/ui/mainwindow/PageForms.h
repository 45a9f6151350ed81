#pragma once
// The pages the main window hosts in its sub-form panel: the settings page,
// the new-software monitor, the discrepancy fixer and the data review dialog.
// Each is a form created once at start-up; their bodies are built by their
// own parts, so here they carry what the main window reads of them.
// User-interface thread only.
#include "ui/pages/fixer/FixInfoForm.h"
#include "ui/pages/monitor/NewAppForm.h"
#include "ui/pages/settings/SettingsForm.h"
#include "ui/pages/datareview/ShowDataForm.h"
#include "ui/window/core/Form.h"
