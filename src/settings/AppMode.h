#pragma once
// Where the program keeps its settings, decided once at start-up.
enum TAppMode {
  amSetup,     // beside the program
  amPortable,  // in the user's temp folder
  amTF,        // inside the other product's folder, in its file
};
