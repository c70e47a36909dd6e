// urEdit: the labelled edit controls of the forms: TurSpeedButton, TurBoundLabel, TurCustomEdit,
// TurEdit, TurButtonEdit, TurCustomDBEdit, TurCustomDBText, TurCustomMaskEdit, TurMaskEdit.
// Layer: forms.
#pragma once

#include "forms/edit/TurBoundLabel.h"
#include "forms/edit/TurButtonEdit.h"
#include "forms/edit/TurCustomDBEdit.h"
#include "forms/edit/TurCustomDBText.h"
#include "forms/edit/TurCustomEdit.h"
#include "forms/edit/TurCustomMaskEdit.h"
#include "forms/edit/TurEdit.h"
#include "forms/edit/TurMaskEdit.h"
#include "forms/edit/TurSpeedButton.h"
