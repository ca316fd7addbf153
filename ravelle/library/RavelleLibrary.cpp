/*
 * Lists the component classes the library can create and hands that list to
 * VELMORA_DEFINE_LIBRARY. Each entry pairs a class identifier with its versioned and
 * version-independent ProgIds, a plain name, and the factory that makes a new object. The list
 * covers the three stream classes, the key-signature table, the two collections, the global dialog
 * object and three palette or player controls.
 */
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
// and its identifiers to RavelleGuids.h.
namespace {

using namespace ravelle;

// There are ten entries. Within an entry, the identifier, ProgIds and name must belong to the same
// class as the factory's template argument, since a caller asking for that identifier gets an
// object of the factory's type.
const com::ClassInfo kClasses[] = {
    {CLSID_clsVelmoraWFile, kVelmoraWFileProgId, kVelmoraWFileVersionIndependentProgId, "clsVelmoraWFile",
     &com::createObjectOf<VelmoraWFileComponent>},
    {CLSID_clsVelmoraRFile, kVelmoraRFileProgId, kVelmoraRFileVersionIndependentProgId, "clsVelmoraRFile",
     &com::createObjectOf<VelmoraRFileComponent>},
    {CLSID_clsVelmoraRWRam, kVelmoraRWRamProgId, kVelmoraRWRamVersionIndependentProgId, "clsVelmoraRWRam",
     &com::createObjectOf<VelmoraRWRamComponent>},
    {CLSID_clsKeySigChange, kKeySigChangeProgId, kKeySigChangeVersionIndependentProgId, "clsKeySigChange",
     &com::createObjectOf<KeySigChangeComponent>},
    {CLSID_clsLongCollection, kLongCollectionProgId, kLongCollectionVersionIndependentProgId, "clsLongCollection",
     &com::createObjectOf<LongCollectionComponent>},
    {CLSID_clsPageCollection, kPageCollectionProgId, kPageCollectionVersionIndependentProgId, "clsPageCollection",
     &com::createObjectOf<PageCollectionComponent>},
    {CLSID_clsRavelleGlobal, kRavelleGlobalProgId, kRavelleGlobalVersionIndependentProgId, "clsRavelleGlobal",
     &com::createObjectOf<dialogs::clsRavelleGlobal>},
    {CLSID_UCFormChoice, kUCFormChoiceProgId, kUCFormChoiceVersionIndependentProgId, "UCFormChoice",
     &com::createObjectOf<UCFormChoice>},
    {CLSID_UCTest, kUCTestProgId, kUCTestVersionIndependentProgId, "UCTest", &com::createObjectOf<UCTest>},
    {CLSID_UCPlayMusic, kUCPlayMusicProgId, kUCPlayMusicVersionIndependentProgId, "UCPlayMusic",
     &com::createObjectOf<UCPlayMusic>},
};

} // namespace

VELMORA_DEFINE_LIBRARY(kClasses)
