/*
 * Maps each factory member of the dialog interface to one form class by handing that class to
 * newDialog. No member takes arguments or reads any state, so the members can be called in any
 * order and any number of times.
 */
#include "ravelle/dialogs/clsRavelleGlobal.h"

#include "ravelle/dialogs/DialogObject.h"
#include "ravelle/dialogs/frmClefChange.h"
#include "ravelle/dialogs/frmEditTextShape.h"
#include "ravelle/dialogs/frmInstrumentBars.h"
#include "ravelle/dialogs/frmKeySigChange.h"
#include "ravelle/dialogs/frmLyric.h"
#include "ravelle/dialogs/frmMeasureRepeatChange.h"
#include "ravelle/dialogs/frmMeasureRepeatChange2.h"
#include "ravelle/dialogs/frmMidiSelect.h"
#include "ravelle/dialogs/frmNewDocWizard.h"
#include "ravelle/dialogs/frmPageSize.h"
#include "ravelle/dialogs/frmTimeSigChange.h"

namespace ravelle::dialogs {

// FORMMRC and FORMMRC2 make two different forms, frmMeasureRepeatChange and
// frmMeasureRepeatChange2.
NewDialog clsRavelleGlobal::FORMMRC() { return newDialog<frmMeasureRepeatChange>(); }
NewDialog clsRavelleGlobal::FORMMRC2() { return newDialog<frmMeasureRepeatChange2>(); }
NewDialog clsRavelleGlobal::FORMCC() { return newDialog<frmClefChange>(); }
NewDialog clsRavelleGlobal::FORMTC() { return newDialog<frmTimeSigChange>(); }
NewDialog clsRavelleGlobal::FORMKSC() { return newDialog<frmKeySigChange>(); }
NewDialog clsRavelleGlobal::FORMMS() { return newDialog<frmMidiSelect>(); }
// FORMIB makes the staves dialog, which its caller fills through AddInstrument and reads back
// through the GetInstrument members.
NewDialog clsRavelleGlobal::FORMIB() { return newDialog<frmInstrumentBars>(); }
NewDialog clsRavelleGlobal::FORMETS() { return newDialog<frmEditTextShape>(); }
NewDialog clsRavelleGlobal::FORMNDW() { return newDialog<frmNewDocWizard>(); }
NewDialog clsRavelleGlobal::FORMPS() { return newDialog<frmPageSize>(); }
NewDialog clsRavelleGlobal::FORML() { return newDialog<frmLyric>(); }

} // namespace ravelle::dialogs
