/*
 * Holds the Dutch texts of the program's English messages as a constant array of string-view
 * pairs, and answers lookups by a linear search over it. DutchTextFor walks the rows in order and
 * returns the Dutch text of the first row whose English text matches exactly.
 * clsLanguageChange::Translate uses it only while the language is Dutch, and keeps the English
 * text when no row matches. A message missing from the table therefore shows in English rather
 * than failing. Both texts of every row view string literals, so the views stay valid for the
 * whole run.
 */
#include "velmora/services/TranslationTable.h"

namespace vl {

namespace {

// The texts holding "fname" and "mnr" are translated whole; the caller puts
// the file name or bar number in afterwards.
constexpr TranslationRow kDutchTranslations[] = {
    {"Enter new tempo", "Voer nieuw tempo in"},
    {"Tempo Change", "Verander tempo."},
    {"Tempo must be a number.", "Tempo moet een geheel getal zijn."},
    {"Tempo Change Error", "Tempo verandering fout"},
    {"Error", "Fout"},
    {"How many measures to insert?", "Hoeveel maten in te voegen?"},
    {"How many measures to delete?", "Hoeveel maten te verwijderen?"},
    {"How many measures do you want?", "Hoeveel maten wilt u?"},
    {"Save Changes?", "Bewaar veranderingen?"},
    {"Velmora Document", "Velmora Document"},
    {"Velmora", "Velmora"},
    {"Untitled", "Titelloos"},
    {"File", "Bestand"},
    {"doesn't exist", "bestaat niet"},
    {"Can't save to registry.", "Kan niet schrijven naar het register."},
    {"Can't read from registry.", "Kan niet lezen uit register."},
    {"Are you sure you want to overwrite fname?", "Weet u zeker dat u fname wilt overschrijven?"},
    {"Saving file", "Bestand bewaren"},
    {"Delete Measures", "Wis maten"},
    {"Insert Measures", "Maten invoegen"},
    {"Enter number of measures to delete.", "Vul aantal te verwijderen maten in."},
    {"Enter number of measures to insert.", "Vul aantal in te voegen maten in."},
    {"Clicked on a rest!", "U klikte op een rust!"},
    {"Can't drag note to another note that exists.", "Kan een noot niet op een andere noot verslepen."},
    {"New number of instruments", "Nieuw aantal instrumenten"},
    {"No Name", "Naamloos"},
    {"Loading state..", "Staat laden.."},
    {"Load State", "Staat laden"},
    {"Unknown shape", "Onbekende vorm"},
    {"Loading state finished.", "Klaar met laden van staat."},
    {"Saving state..", "Bewaren staat.."},
    {"Instrument-database is out of sync", "Instrument-database loopt a-synchroon"},
    {"Saving state finished.", "Klaar met bewaren van staat."},
    {"Zoom choice", "Zoom keuze"},
    {"Can't read Velmora version 1 file", "Kan niet bestand lezen van Velmora versie 1"},
    {"Opening print-dialog box.", "Openen van print-scherm."},
    {"Printing done.", "Klaar met printen."},
    {"Cancelled printing.", "Printen geannuleerd."},
    {"Drawing everything.", "Alles tekenen."},
    {"Doing sync for measure mnr", "Synchroniseren van maat mnr"},
    {"Adjusting to correct language", "Aanpassen naar juiste taal"},
    {"Adjusting language done.", "Klaar met aanpassen taal"},
    {"Virtual Machine Initializing..", "Virtuele Machine opstarten.."},
    {"Rendering Done", "Klaar met renderen"},
    {"[Title]", "[Titel]"},
    {"[Composer]", "[Componist]"},
    {"[Copyright]", "[Copyright]"},
    {"Playback", "Afspelen"},
    {"No sound: there is no MIDI output to play on.", "Geen geluid: er is geen MIDI-uitgang om op te spelen."},
    {"No sound: no General MIDI sound font is installed.", "Geen geluid: er is geen General MIDI-soundfont aanwezig."},
    {"No sound: the audio output could not be opened.", "Geen geluid: de audio-uitgang kon niet worden geopend."},
    {"No sound: the built-in synthesizer could not be started.",
     "Geen geluid: de ingebouwde synthesizer kon niet worden gestart."},
    {"The music cannot sound: there is no MIDI device, and the built-in synthesizer needs a General MIDI sound "
     "font, which is missing. Install one (for example the package timgm6mb-soundfont or fluid-soundfont-gm) and "
     "start playback again.",
     "De muziek kan niet klinken: er is geen MIDI-apparaat, en de ingebouwde synthesizer heeft een General "
     "MIDI-soundfont nodig, die ontbreekt. Installeer er een (bijvoorbeeld het pakket timgm6mb-soundfont of "
     "fluid-soundfont-gm) en start het afspelen opnieuw."},
    {"The music cannot sound: there is no MIDI device, and the built-in synthesizer could not open the audio "
     "output of this computer. Check that sound works on this computer and start playback again.",
     "De muziek kan niet klinken: er is geen MIDI-apparaat, en de ingebouwde synthesizer kon de audio-uitgang van "
     "deze computer niet openen. Controleer of het geluid op deze computer werkt en start het afspelen opnieuw."},
    {"The music cannot sound: there is no MIDI device, and the built-in synthesizer could not be started.",
     "De muziek kan niet klinken: er is geen MIDI-apparaat, en de ingebouwde synthesizer kon niet worden gestart."},
    {"The music cannot sound: there is no MIDI output device. Connect one, or choose another under MIDI Options, "
     "and start playback again.",
     "De muziek kan niet klinken: er is geen MIDI-uitgang. Sluit er een aan, of kies een andere onder "
     "MIDI-opties, en start het afspelen opnieuw."},
    {"A document cannot hold a page of this size.", "Een document kan geen pagina van deze grootte bevatten."},
    {"A document cannot hold this text.", "Een document kan deze tekst niet bevatten."},
    {"A document holds at most this number of measures:", "Een document bevat ten hoogste dit aantal maten:"},
    {"A new document cannot hold these answers:", "Een nieuw document kan deze antwoorden niet bevatten:"},
    {"The title", "De titel"},
    {"The composer", "De componist"},
    {"The copyright", "Het copyright"},
    {"is longer than a document can hold:", "is langer dan een document kan bevatten:"},
    {"characters, at most", "tekens, ten hoogste"},
    {"Can't save the file", "Kan het bestand niet bewaren"},
    {"The file is damaged or holds no Velmora document.", "Het bestand is beschadigd of bevat geen Velmora-document."},
    {"It ends before the document does.", "Het houdt op voordat het document ophoudt."},
    {"Only measures 1 to mnr fit in the MIDI queue; playback stops there.",
     "Alleen de maten 1 tot en met mnr passen in de MIDI-wachtrij; het afspelen stopt daar."},
    {"The first measure does not fit in the MIDI queue; nothing plays.",
     "De eerste maat past niet in de MIDI-wachtrij; er wordt niets afgespeeld."},
    {"The instruments dialog answered a staff that does not exist:",
     "Het instrumentenscherm antwoordde met een notenbalk die niet bestaat:"},
    {"The score could not be drawn:", "De partituur kon niet worden getekend:"},
    {"These pictures of the program are missing or unreadable:",
     "Deze afbeeldingen van het programma ontbreken of zijn onleesbaar:"},
    {"This change is refused, as a document cannot hold it:",
     "Deze wijziging wordt geweigerd, omdat een document haar niet kan bevatten:"},
    {"This step of the history cannot be read; the document stays as it is.",
     "Deze stap in de geschiedenis kan niet worden gelezen; het document blijft zoals het is."},
    {"This text holds a character that a document cannot store:",
     "Deze tekst bevat een teken dat een document niet kan bewaren:"},
};

} // namespace

// The span covers every row of the static array, and its size is the row count the compiler takes
// from the initializer.
std::span<const TranslationRow> DutchTranslationTable() { return kDutchTranslations; }

// Case, spacing and punctuation all count. "Error" gives "Fout", but "error" or "Error " gives
// nothing, and only "Saving state.." with both dots finds "Bewaren staat..".
std::optional<std::string_view> DutchTextFor(std::string_view english) {
    // The first matching row wins, so a later row with the same English text is never returned.
    // Each call compares from the top, up to every row.
    for (const TranslationRow& row : kDutchTranslations) {
        // The answer views the literal in the table, not a copy. Placeholders survive translation:
        // "Are you sure you want to overwrite fname?" gives "Weet u zeker dat u fname wilt
        // overschrijven?". Replacing "fname" by "a.vel" afterwards then yields "Weet u zeker dat u
        // a.vel wilt overschrijven?".
        if (row.english == english) return row.dutch;
    }
    // Rows whose two texts are equal, such as "Velmora", still count as found. Only a text absent
    // from every row gets nothing, which Translate turns back into the English text.
    return std::nullopt;
}

} // namespace vl
