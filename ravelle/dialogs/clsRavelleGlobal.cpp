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

com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMMRC() { return newDialog<frmMeasureRepeatChange>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMMRC2() { return newDialog<frmMeasureRepeatChange2>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMCC() { return newDialog<frmClefChange>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMTC() { return newDialog<frmTimeSigChange>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMKSC() { return newDialog<frmKeySigChange>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMMS() { return newDialog<frmMidiSelect>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMIB() { return newDialog<frmInstrumentBars>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMETS() { return newDialog<frmEditTextShape>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMNDW() { return newDialog<frmNewDocWizard>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORMPS() { return newDialog<frmPageSize>(); }
com::ComPtr<com::IDispatch> clsRavelleGlobal::FORML() { return newDialog<frmLyric>(); }

const com::DispatchTable& clsRavelleGlobal::dispatchTable() {
    using G = clsRavelleGlobal;
    static const auto table = com::DispatchTableBuilder<G>()
                                  .method(1, "FORMMRC", &G::FORMMRC)
                                  .method(2, "FORMMRC2", &G::FORMMRC2)
                                  .method(3, "FORMCC", &G::FORMCC)
                                  .method(4, "FORMTC", &G::FORMTC)
                                  .method(5, "FORMKSC", &G::FORMKSC)
                                  .method(6, "FORMMS", &G::FORMMS)
                                  .method(7, "FORMIB", &G::FORMIB)
                                  .method(8, "FORMETS", &G::FORMETS)
                                  .method(9, "FORMNDW", &G::FORMNDW)
                                  .method(10, "FORMPS", &G::FORMPS)
                                  .method(11, "FORML", &G::FORML)
                                  .build();
    return table;
}

} // namespace ravelle::dialogs
