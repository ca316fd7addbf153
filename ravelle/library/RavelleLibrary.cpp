#include "ravelle/RavelleGuids.h"
#include "ravelle/dialogs/clsRavelleGlobal.h"
#include "ravelle/library/CollectionComponents.h"
#include "ravelle/library/KeySigChangeComponent.h"
#include "ravelle/library/StreamComponents.h"
#include "ravelle/palette/UCFormChoice.h"
#include "ravelle/palette/UCTest.h"
#include "ravelle/player/UCPlayMusic.h"

#include "platform/com/LibraryFrame.h"

// The classes of the library, one line each: a new class adds its line here
// and its identifiers to RavelleGuids.h. The ProgID is the library and the
// class, with ".1" for the versioned form.
namespace {

using namespace ravelle;

const com::ClassInfo kClasses[] = {
    {CLSID_clsVelmoraWFile, "Ravelle.clsVelmoraWFile.1", "Ravelle.clsVelmoraWFile", "clsVelmoraWFile",
     &com::createObjectOf<VelmoraWFileComponent>},
    {CLSID_clsVelmoraRFile, "Ravelle.clsVelmoraRFile.1", "Ravelle.clsVelmoraRFile", "clsVelmoraRFile",
     &com::createObjectOf<VelmoraRFileComponent>},
    {CLSID_clsVelmoraRWRam, "Ravelle.clsVelmoraRWRam.1", "Ravelle.clsVelmoraRWRam", "clsVelmoraRWRam",
     &com::createObjectOf<VelmoraRWRamComponent>},
    {CLSID_clsKeySigChange, "Ravelle.clsKeySigChange.1", "Ravelle.clsKeySigChange", "clsKeySigChange",
     &com::createObjectOf<KeySigChangeComponent>},
    {CLSID_clsLongCollection, "Ravelle.clsLongCollection.1", "Ravelle.clsLongCollection", "clsLongCollection",
     &com::createObjectOf<LongCollectionComponent>},
    {CLSID_clsPageCollection, "Ravelle.clsPageCollection.1", "Ravelle.clsPageCollection", "clsPageCollection",
     &com::createObjectOf<PageCollectionComponent>},
    {CLSID_clsRavelleGlobal, "Ravelle.clsRavelleGlobal.1", "Ravelle.clsRavelleGlobal", "clsRavelleGlobal",
     &com::createObjectOf<dialogs::clsRavelleGlobal>},
    {CLSID_UCFormChoice, "Ravelle.UCFormChoice.1", "Ravelle.UCFormChoice", "UCFormChoice",
     &com::createObjectOf<UCFormChoice>},
    {CLSID_UCTest, "Ravelle.UCTest.1", "Ravelle.UCTest", "UCTest", &com::createObjectOf<UCTest>},
    {CLSID_UCPlayMusic, "Ravelle.UCPlayMusic.1", "Ravelle.UCPlayMusic", "UCPlayMusic",
     &com::createObjectOf<UCPlayMusic>},
};

} // namespace

VELMORA_DEFINE_LIBRARY(kClasses)
