/*
 * Defines TNewAppForm's constructor, which passes the owner on to ui::Form.
 */
#include "ui/forms/PageForms.h"

TNewAppForm::TNewAppForm(ui::Component* owner) : ui::Form(owner) {}
