#pragma once
// The kind of a data item, and the kind of term that identifies its owner.

enum class TPathType { ptNotSet, ptDir, ptRegKey, ptFile, ptRegEntry };

enum class TDataType { dtAny, dtDir, dtFile, dtKey, dtEntry, dtAppName, dtDirOrFile, dtFileNoDir, dtGUID, dtAppx };
