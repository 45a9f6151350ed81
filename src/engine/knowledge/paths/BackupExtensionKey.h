#pragma once
// Backup copies of file-extension registrations ("...\FileExts\.txt_bak"),
// which belong to no program.
#include "foundation/text/Text.h"

bool IsBackupExtensionKey(TextView item);
