#pragma once
// One round of the expansion's cycles: each step fills a work list from one
// list of the program and the round adds what it returns. Stateless.
#include <span>

#include "engine/model/record/App.h"

struct TExpansionStep {
  void (TApp::*FExpand)(const TStringList&, TStringList&);
  const TItemList* FSource;
  TPathType FKind;
  TextView FCallerID;
};

// Adds as confirmed data, or as potential data with `potential`.
inline void RunExpansionSteps(TApp& app, std::span<const TExpansionStep> steps, bool potential) {
  TStringList work;
  for (const TExpansionStep& step : steps) {
    work.Clear();
    // A copy: adding may grow the list the step reads.
    const TStringList source = step.FSource->ToStringList();
    (app.*step.FExpand)(source, work);
    for (const Text& item : work) {
      if (potential)
        app.AddPotData(item, step.FKind, step.FCallerID);
      else
        app.AddDataNoBypass(item, step.FKind, step.FCallerID);
    }
  }
}
