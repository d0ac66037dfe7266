#pragma once
// Which parser a property reply ('T') gets: chosen by the family's reply
// handler (PROP_PANE_TYPE), the reply's length and the device code held
// before the reply; the K247 handler also sets its layout variant, its
// sampling-byte flag and may switch family 5 to 6.

#include "base/GlobalInfo.h"
#include "replies/PropertyParsers.h"

#include <cstdint>
#include <vector>

enum class PropertyLayout {
    VR536_99,
    VR536_101,
    K375,
    K792,
    K792_110,
    K792_98,
    GAS,
    GAS_T,
    GAS_100,
    K931,
    K468T8_121,
    K468T8_217,
    K468T8_218,
    K617,
    VR295,
    K468T2,
    VR6291,
    VR263,
    K247_30,
    K247_10,
    K247,
    K247_40,
    K247_20,
    K247_64,
};

enum class PropertyOutcome {
    Parsed,    // the settings were read; refresh the pane
    Ignored,   // a length the handler passes over silently
    Failed,    // a length the handler does not know: its failure message
    NoHandler, // the family has no reply handler
};

// What the reply handler knows besides the reply.
struct PropertyReplyInput {
    int identifyLength = 0;  // length of the identify reply (22, 23, 47, 51)
    int k792DeviceIndex = 0; // the K792 pane's device-type choice
    uint32_t chnum = 0;      // channels of the connected logger
};

struct PropertyDispatchResult {
    PropertyOutcome outcome = PropertyOutcome::Failed;
    int pane = 0;                         // the property pane to refresh (IDP_SETUP_...), 0 for none
    std::vector<PropertyLayout> layouts;  // parsers run, in order
    std::vector<ChannelKindChange> kinds; // channel kinds the reply sets
};

PropertyParser ParserOf(PropertyLayout layout);

// One property reply being read: what a family's variant code asks and the
// steps it takes. Parse runs a layout and ends the choice; Run only runs it.
class PropertyChoice {
  public:
    PropertyChoice(const uint8_t* reply, int n, DEVICE_SETTINGS& s, const PropertyReplyInput& in);

    int Length() const { return m_n; }
    const ReplyView& View() const { return m_view; }
    DEVICE_SETTINGS& Settings() { return m_settings; }
    const PropertyReplyInput& Input() const { return m_in; }
    uint16_t HeldDeviceCode() const { return m_held; } // before the reply

    void Run(PropertyLayout layout);
    bool Parse(PropertyLayout layout, int pane);
    bool Fail();
    bool Ignore();
    bool NoHandler();

    PropertyDispatchResult Take();

  private:
    ReplyView m_view;
    int m_n;
    DEVICE_SETTINGS& m_settings;
    const PropertyReplyInput& m_in;
    const uint16_t m_held;
    PropertyParseContext m_ctx;
    PropertyDispatchResult m_result;
};

// The device-code variants the family descriptors point to: true when they
// chose (or failed); false leaves the choice to the family's length table.
bool K792PropertyVariant(PropertyChoice& c);
bool K247PropertyVariant(PropertyChoice& c);
bool GasPropertyVariant(PropertyChoice& c);

// Chooses and runs the parsers for a reply of n bytes. Nothing is read
// beyond the reply; an unknown length leaves the settings unchanged.
PropertyDispatchResult DispatchPropertyReply(const uint8_t* reply, int n, DEVICE_SETTINGS& s,
                                             const PropertyReplyInput& in);

// The same on gInfo's m_rxFrame/m_rxLen and settings; the channel kinds are
// applied to CHTYPES (and their texts where the layout says so).
PropertyDispatchResult HandlePropertyReply();

// Writes kinds into CHTYPES; refreshTexts also sets the unit and title.
void ApplyChannelKinds(const std::vector<ChannelKindChange>& kinds);
