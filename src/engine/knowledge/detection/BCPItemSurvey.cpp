#include "engine/knowledge/detection/BCPItemSurvey.h"

namespace {

// User-interface thread only.
TBCPItemSurveyScope* gInnermostSurveyScope = nullptr;

}  // namespace

TBCPItemSurveyScope::TBCPItemSurveyScope(TextView b, TextView a) : FOuter(gInnermostSurveyScope) {
  Add(b);
  Add(a);
  gInnermostSurveyScope = this;
}

TBCPItemSurveyScope::~TBCPItemSurveyScope() { gInnermostSurveyScope = FOuter; }

void TBCPItemSurveyScope::Add(TextView text) {
  if (text.empty() || FCount == kMostTexts) return;
  FTexts[FCount++].text = text;
}

// The texts are told apart by where they lie, without a branch each: which
// one is asked varies rule by rule.
TBCPTextSurvey* TBCPItemSurveyScope::Find(TextView text) {
  TBCPItemSurveyScope* scope = gInnermostSurveyScope;
  if (scope == nullptr) return nullptr;
  size_t k = kMostTexts;
  for (size_t i = kMostTexts; i-- > 0;) k = scope->FTexts[i].text.data() == text.data() ? i : k;
  if (k >= scope->FCount || scope->FTexts[k].text.size() != text.size()) return nullptr;
  return &scope->FTexts[k];
}
