/*
 * Finds MIDI outputs through the ALSA sequencer and opens them. Each query opens a short-lived
 * sequencer client and walks every other client's ports, keeping those that accept writes and
 * subscriptions, so an index refers to the list as it stands at that call. Opening a destination
 * creates a dedicated client with one readable port connected to it. The returned port owns that
 * client and sends each channel-voice message directly, with no queue.
 */
#include "platform/midi/AlsaMidiDevices.h"

#include "platform/midi/ShortMessage.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdarg>
#include <mutex>

namespace platform::midi {

namespace {

constexpr const char* kClientName = "Velmora";
// A destination must take both direct writes and subscriptions; one without the subscription bit
// could not be connected to.
constexpr unsigned kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
// Port types that mean the port plays notes itself; they mark a destination as a synthesizer.
constexpr unsigned kSoundingTypes = SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_SYNTHESIZER |
    SND_SEQ_PORT_TYPE_MIDI_GM | SND_SEQ_PORT_TYPE_MIDI_GS | SND_SEQ_PORT_TYPE_MIDI_XG | SND_SEQ_PORT_TYPE_MIDI_GM2;

// ALSA reports a missing sequencer on standard error; a machine without
// sound is normal here and the control stays quiet about it.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

snd_seq_t* openSequencer() {
    static std::once_flag quieted;
    // The error handler is process-wide, so it is set once however many sequencers are opened.
    std::call_once(quieted, [] { snd_lib_error_set_handler(quietAlsaErrors); });
    snd_seq_t* seq = nullptr;
    // Returns nullptr when no sequencer is available; callers treat that as having no devices.
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return nullptr;
    snd_seq_set_client_name(seq, kClientName);
    return seq;
}

struct SequencerCloser {
    void operator()(snd_seq_t* seq) const { snd_seq_close(seq); }
};
using Sequencer = std::unique_ptr<snd_seq_t, SequencerCloser>;

struct ClientInfoFree {
    void operator()(snd_seq_client_info_t* info) const { snd_seq_client_info_free(info); }
};
struct PortInfoFree {
    void operator()(snd_seq_port_info_t* info) const { snd_seq_port_info_free(info); }
};

bool isOutputDestination(snd_seq_port_info_t* port) {
    unsigned caps = snd_seq_port_info_get_capability(port);
    // Ports marked no-export are private to their client and are left out even when writable.
    return (caps & kWritable) == kWritable && !(caps & SND_SEQ_PORT_CAP_NO_EXPORT);
}

std::vector<AlsaMidiDevices::Destination> listDestinations(snd_seq_t* seq) {
    std::vector<AlsaMidiDevices::Destination> found;
    snd_seq_client_info_t* rawClient = nullptr;
    snd_seq_port_info_t* rawPort = nullptr;
    // An allocation failure ends the walk early with an empty list.
    if (snd_seq_client_info_malloc(&rawClient) < 0) return found;
    std::unique_ptr<snd_seq_client_info_t, ClientInfoFree> client(rawClient);
    if (snd_seq_port_info_malloc(&rawPort) < 0) return found;
    std::unique_ptr<snd_seq_port_info_t, PortInfoFree> port(rawPort);

    int self = snd_seq_client_id(seq);
    // A client number of -1 makes the next query start at the first client; the port loop below
    // resets to -1 the same way.
    snd_seq_client_info_set_client(client.get(), -1);
    while (snd_seq_query_next_client(seq, client.get()) >= 0) {
        int id = snd_seq_client_info_get_client(client.get());
        // Our own client and the system client, which holds the timer and announcement ports, are
        // never destinations.
        if (id == self || id == SND_SEQ_CLIENT_SYSTEM) continue;
        snd_seq_port_info_set_client(port.get(), id);
        snd_seq_port_info_set_port(port.get(), -1);
        while (snd_seq_query_next_port(seq, port.get()) >= 0) {
            if (!isOutputDestination(port.get())) continue;
            unsigned type = snd_seq_port_info_get_type(port.get());
            found.push_back({id, snd_seq_port_info_get_port(port.get()),
                             truncateDeviceName(snd_seq_port_info_get_name(port.get())), (type & kSoundingTypes) != 0,
                             (type & SND_SEQ_PORT_TYPE_HARDWARE) != 0});
        }
    }
    return found;
}

// Turns a packed short message into the sequencer's event; answers false
// for anything that is not a channel-voice message.
// The sequencer's event macros mix its int flag masks into byte fields.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
bool toSequencerEvent(uint32_t message, snd_seq_event_t& ev) {
    uint8_t channel = wireChannelOf(message);
    uint8_t data1 = data1Of(message) & 0x7F;
    uint8_t data2 = data2Of(message) & 0x7F;
    switch (kindOf(message)) {
    case NoteOff: snd_seq_ev_set_noteoff(&ev, channel, data1, data2); return true;
    case NoteOn: snd_seq_ev_set_noteon(&ev, channel, data1, data2); return true;
    case KeyPressure: snd_seq_ev_set_keypress(&ev, channel, data1, data2); return true;
    case ControlChange: snd_seq_ev_set_controller(&ev, channel, data1, data2); return true;
    case ProgramChange: snd_seq_ev_set_pgmchange(&ev, channel, data1); return true;
    case ChannelPressure: snd_seq_ev_set_chanpress(&ev, channel, data1); return true;
    // Pitch bend joins two 7-bit bytes, low byte first, and centres on zero: bytes 0x00 and 0x40
    // give 8192, which is sent as 0.
    case PitchBend: snd_seq_ev_set_pitchbend(&ev, channel, (data1 | data2 << 7) - 8192); return true;
    default: return false;
    }
}
#pragma GCC diagnostic pop

// One sequencer client of our own per open device, connected to the chosen
// port; messages go out directly, without a sequencer queue, because the
// control keeps its own time.
class AlsaMidiPort final : public MidiPort {
public:
    // The port takes ownership of the sequencer, so the client and its connection live as long as
    // the port.
    AlsaMidiPort(Sequencer seq, int port) : seq_(std::move(seq)), port_(port) {}

    void send(uint32_t message) override {
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        if (!toSequencerEvent(message, ev)) return;
        snd_seq_ev_set_source(&ev, static_cast<unsigned char>(port_)); // ports are numbered 0 to 255
        // The event goes to the port's subscribers, which means the connection made in
        // openDestination, and it is output at once rather than scheduled.
        snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        // Direct output bypasses the client's buffer, so no drain is needed after each message.
        snd_seq_event_output_direct(seq_.get(), &ev);
    }

private:
    Sequencer seq_;
    int port_;
};

} // namespace

std::vector<AlsaMidiDevices::Destination> AlsaMidiDevices::destinations() {
    Sequencer seq(openSequencer());
    if (!seq) return {};
    return listDestinations(seq.get());
}

std::vector<AlsaMidiDevices::Destination> AlsaMidiDevices::soundingDestinations() {
    // Lists once, then keeps only the entries whose sounds() is true.
    auto list = destinations();
    std::erase_if(list, [](const Destination& d) { return !d.sounds(); });
    return list;
}

int AlsaMidiDevices::count() { return static_cast<int>(destinations().size()); }

std::string AlsaMidiDevices::name(int index) {
    auto list = destinations();
    // An index outside the current list gives the empty name.
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)].name;
}

// The sequencer has no preferred output. The default is the first port that
// makes sound itself (a synthesizer), else the first port: the pass-through
// port that is always listed first plays nothing on its own.
int AlsaMidiDevices::defaultIndex(const std::vector<Destination>& list) {
    auto synth = std::find_if(list.begin(), list.end(), [](const Destination& d) { return d.synthesizer; });
    // On an empty list this is 0, which open then rejects as out of range.
    return synth == list.end() ? 0 : static_cast<int>(synth - list.begin());
}

std::unique_ptr<MidiPort> AlsaMidiDevices::open(int index) {
    auto list = destinations();
    if (index == kDefaultDevice) index = defaultIndex(list);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return openDestination(list[static_cast<std::size_t>(index)]);
}

std::unique_ptr<MidiPort> AlsaMidiDevices::openDestination(const Destination& to) {
    Sequencer seq(openSequencer());
    if (!seq) return nullptr;
    int port =
        snd_seq_create_simple_port(seq.get(), "Velmora output", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // If creating the port or connecting it fails, the sequencer is closed by its owner as it
    // leaves scope, and nullptr is returned.
    if (port < 0 || snd_seq_connect_to(seq.get(), port, to.client, to.port) < 0) return nullptr;
    return std::make_unique<AlsaMidiPort>(std::move(seq), port);
}

MidiClock& AlsaMidiDevices::clock() { return systemMidiClock(); }

} // namespace platform::midi
