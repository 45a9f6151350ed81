#pragma once
// The pages the main window hosts in its sub-form panel: the settings page,
// the new-software monitor, the discrepancy fixer and the data review dialog.
// Each is a form created once at start-up; their bodies are built by their
// own parts, so here they carry what the main window reads of them.
// User-interface thread only.
#include "ui/forms/FixInfoForm.h"
#include "ui/forms/NewAppForm.h"
#include "ui/forms/SettingsForm.h"
#include "ui/forms/ShowDataForm.h"
#include "ui/window/core/Form.h"
