#pragma once

// Runs every unit initialisation of the foundation in their fixed order.
// The program calls it first thing; test programs call it before their cases.
// Calling it again does nothing.
void InitFoundation();
