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

TBCPTextSurvey* TBCPItemSurveyScope::Find(TextView text) {
  TBCPItemSurveyScope* scope = gInnermostSurveyScope;
  if (scope == nullptr) return nullptr;
  for (size_t k = 0; k < scope->FCount; ++k) {
    TBCPTextSurvey& survey = scope->FTexts[k];
    if (survey.text.data() == text.data() && survey.text.size() == text.size()) return &survey;
  }
  return nullptr;
}
