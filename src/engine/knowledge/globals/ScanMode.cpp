/*
 * Defines the scan mode shared program-wide, which starts as normal.
 */
#include "engine/knowledge/globals/ScanMode.h"

TScanMode GLOB_ScanMode = TScanMode::smNormal;
