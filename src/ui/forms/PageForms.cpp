#include "ui/forms/PageForms.h"

TNewAppForm::TNewAppForm(ui::Component* owner) : ui::Form(owner) {}

TFixInfoForm::TFixInfoForm(ui::Component* owner) : ui::Form(owner) {}
