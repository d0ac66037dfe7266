/*
 * Picks the parser for a property reply and runs it on the settings. DispatchPropertyReply builds
 * a PropertyChoice and looks up the family's traits; Choose then lets the family's variant
 * function decide first and falls back to its table of lengths. The steps of PropertyChoice record
 * the outcome, pane, layouts and channel kinds, which Take hands out at the end.
 * HandlePropertyReply does this on gInfo and applies the channel kinds afterwards.
 */
#include "replies/PropertyDispatch.h"

#include "app/ResourceIds.h"
#include "base/ChannelKinds.h"
#include "families/FamilyTraits.h"

#include <algorithm>

// There is no default case, and Run calls the result without testing it for null, so a new layout
// needs its case here before any family uses it.
PropertyParser ParserOf(PropertyLayout layout) {
    switch (layout) {
    case PropertyLayout::VR536_99:
        return ParseConfigReply_VR536_99;
    case PropertyLayout::VR536_101:
        return ParseConfigReply_VR536_101;
    case PropertyLayout::K375:
        return ParseConfigReply_K375;
    case PropertyLayout::K792:
        return ParseConfigReply_K792;
    case PropertyLayout::K792_110:
        return ParseConfigReply_K792_110;
    case PropertyLayout::K792_98:
        return ParseConfigReply_K792_98;
    case PropertyLayout::GAS:
        return ParseConfigReply_GAS;
    case PropertyLayout::GAS_T:
        return ParseConfigReply_GAS_T;
    case PropertyLayout::GAS_100:
        return ParseConfigReply_GAS_100;
    case PropertyLayout::K931:
        return ParseConfigReply_K931;
    case PropertyLayout::K468T8_121:
        return ParseConfigReply_K468T8_121;
    case PropertyLayout::K468T8_217:
        return ParseConfigReply_K468T8_217;
    case PropertyLayout::K468T8_218:
        return ParseConfigReply_K468T8_218;
    case PropertyLayout::K617:
        return ParseConfigReply_K617;
    case PropertyLayout::VR295:
        return ParseConfigReply_VR295;
    case PropertyLayout::K468T2:
        return ParseConfigReply_K468T2;
    case PropertyLayout::VR6291:
        return ParseConfigReplyT34;
    case PropertyLayout::VR263:
        return ParseConfigReply_VR263;
    case PropertyLayout::K247_30:
        return ParseConfigReply_K247_30;
    case PropertyLayout::K247_10:
        return ParseConfigReply_K247_10;
    case PropertyLayout::K247:
        return ParseConfigReply_K247;
    case PropertyLayout::K247_40:
        return ParseConfigReply_K247_40;
    case PropertyLayout::K247_20:
        return ParseConfigReply_K247_20;
    case PropertyLayout::K247_64:
        return ParseConfigReply_K247_64;
    }
    return nullptr;
}

// The device code is copied here because a parser may overwrite it in the settings, while the
// variant functions need the one held before the reply. The input is kept by reference and must
// outlive this object.
PropertyChoice::PropertyChoice(const uint8_t* reply, int n, DEVICE_SETTINGS& s, const PropertyReplyInput& in)
    : m_view(reply, n), m_n(n), m_settings(s), m_in(in), m_held(s.m_deviceType) {
    m_ctx.chnum = in.chnum;
}

void PropertyChoice::Run(PropertyLayout layout) {
    ParserOf(layout)(m_view, m_settings, m_ctx);
    m_result.layouts.push_back(layout);
}

bool PropertyChoice::Parse(PropertyLayout layout, int pane) {
    Run(layout);
    m_result.outcome = PropertyOutcome::Parsed;
    m_result.pane = pane;
    // The context is shared by the layouts run on this reply, so the kinds are taken only after
    // the last parser has finished.
    m_result.kinds = std::move(m_ctx.kinds);
    return true;
}

bool PropertyChoice::Fail() {
    m_result.outcome = PropertyOutcome::Failed;
    return true;
}

bool PropertyChoice::Ignore() {
    m_result.outcome = PropertyOutcome::Ignored;
    return true;
}

bool PropertyChoice::NoHandler() {
    m_result.outcome = PropertyOutcome::NoHandler;
    return true;
}

PropertyDispatchResult PropertyChoice::Take() {
    // The result is moved out, so Take belongs at the end and is meant to be called once.
    return std::move(m_result);
}

bool K792PropertyVariant(PropertyChoice& c) {
    const int n = c.Length();
    const uint16_t held = c.HeldDeviceCode();
    if (n == 110) {
        // At 110 bytes the pane's device-type choice decides, not the held code: index 2, 6 or 7
        // gives the plain layout. At 98 bytes it is the held code that decides.
        const int index = c.Input().k792DeviceIndex;
        const bool plain = index == 2 || index == 6 || index == 7;
        return c.Parse(plain ? PropertyLayout::K792 : PropertyLayout::K792_110, IDP_SETUP_K792);
    }
    if (n == 98) {
        const bool wide = held == 73 || held == 74 || held == 77;
        return c.Parse(wide ? PropertyLayout::K792_98 : PropertyLayout::K792, IDP_SETUP_K792);
    }
    if (n == 99 || n == 100 || n == 104) return c.Parse(PropertyLayout::K792, IDP_SETUP_K792);
    return c.Fail();
}

bool K247PropertyVariant(PropertyChoice& c) {
    const bool ident47 = c.Input().identifyLength == 47;
    const uint16_t held = c.HeldDeviceCode();
    DEVICE_SETTINGS& s = c.Settings();
    switch (c.Length()) {
    case 71:
        // This case runs two parsers on the same reply. With a 47-byte identify reply and held
        // code 13, the layouts are K247_30 and then K247, and the variant stays 30.
        if (ident47 && held == 13) {
            s.m_nK247SubType = 30;
            c.Run(PropertyLayout::K247_30);
        }
        s.m_bK247Reply72 = 0;
        // The code now held: the first parse above may have replaced it.
        return c.Parse(PropertyLayout::K247, s.m_deviceType == 22 ? IDP_SETUP_VR263 : IDP_SETUP_K247);
    case 72:
        if (ident47 && held == 2) {
            s.m_nK247SubType = 10;
            return c.Parse(PropertyLayout::K247_10, IDP_SETUP_K247);
        }
        // The flag is cleared for held code 22 and set for the rest. Variant 10 has already
        // returned above and leaves the flag as it was.
        s.m_bK247Reply72 = 0;
        if (held == 22) return c.Parse(PropertyLayout::K247, IDP_SETUP_VR263);
        s.m_bK247Reply72 = 1;
        return c.Parse(PropertyLayout::K247, IDP_SETUP_K247);
    case 64:
        // The identify length must be 22 here, not 47 as in the other cases. Without the match the
        // reply fails and no setting has been touched.
        if (c.Input().identifyLength == 22 && held == 2) {
            s.m_nK247SubType = 50;
            return c.Parse(PropertyLayout::K247_64, IDP_SETUP_K247);
        }
        return c.Fail();
    case 100:
        // Both branches use the same parser and pane. They differ in what is recorded: variant 20,
        // or a switch of the family to LOGGER_K247_B, which selects another handler for later
        // replies.
        if (ident47 && held == 13)
            s.m_nK247SubType = 20;
        else
            s.PROP_PANE_TYPE = LOGGER_K247_B;
        return c.Parse(PropertyLayout::K247_20, IDP_SETUP_K247);
    case 101:
        if (ident47 && held == 13) {
            s.m_nK247SubType = 40;
            return c.Parse(PropertyLayout::K247_40, IDP_SETUP_K247);
        }
        return c.Fail();
    case 74:
        s.PROP_PANE_TYPE = LOGGER_K247_B;
        return c.Parse(PropertyLayout::K247, IDP_SETUP_K247);
    case 76:
        return c.Ignore();
    default:
        return c.Fail();
    }
}

bool GasPropertyVariant(PropertyChoice& c) {
    const uint16_t held = c.HeldDeviceCode();
    if (held >= 114 && held <= 116) return c.Parse(PropertyLayout::GAS_T, IDP_SETUP_GAS);
    if (held == 102 || held == 103) return c.Parse(PropertyLayout::GAS_100, IDP_SETUP_GAS);
    // Codes outside these two groups are left to the length table, and nothing has been run or
    // recorded yet.
    return false;
}

namespace {

void Choose(PropertyChoice& c, const FamilyTraits& t) {
    if (!t.propertyVariant && t.properties.empty()) {
        c.NoHandler();
        return;
    }
    // The variant function goes before the table, so a family can override a length that the table
    // also lists. True means that the choice is finished, even when it failed.
    if (t.propertyVariant && t.propertyVariant(c)) return;
    for (const PropertyByLength& p : t.properties) {
        // A length of 0 in the table matches any reply, and the first match wins, so such an entry
        // must stand after the exact lengths.
        if (p.length == 0 || p.length == c.Length()) {
            c.Parse(p.layout, p.pane);
            return;
        }
    }
    c.Fail();
}

} // namespace

PropertyDispatchResult DispatchPropertyReply(const uint8_t* reply, int n, DEVICE_SETTINGS& s,
                                             const PropertyReplyInput& in) {
    // A missing buffer or a negative length is treated as an empty reply, so the view never gets a
    // length without bytes behind it.
    if (!reply || n < 0) n = 0;
    PropertyChoice choice(reply, n, s, in);
    // The traits are looked up before anything is parsed, so a variant that changes PROP_PANE_TYPE
    // does not change the table used for this reply.
    Choose(choice, TraitsOf(s.PROP_PANE_TYPE));
    return choice.Take();
}

PropertyDispatchResult HandlePropertyReply() {
    PropertyReplyInput in;
    in.identifyLength = gInfo.m_nIdentifyLength;
    in.k792DeviceIndex = gInfo.m_nK792DeviceIndex;
    in.chnum = gInfo.CHNUM;
    // The length is held within the frame buffer, so a wrong m_rxLen cannot make the parsers read
    // past m_rxFrame.
    const int n = std::clamp(gInfo.m_rxLen, 0, FRAME_BUFFER_SIZE);
    PropertyDispatchResult result = DispatchPropertyReply(gInfo.m_rxFrame, n, gInfo, in);
    ApplyChannelKinds(result.kinds);
    return result;
}

void ApplyChannelKinds(const std::vector<ChannelKindChange>& kinds) {
    for (const ChannelKindChange& k : kinds) {
        // A channel number outside the array is skipped, and the remaining changes are still
        // applied.
        if (k.channel < 0 || k.channel >= MAX_CHANNELS) continue;
        gInfo.CHTYPES[k.channel] = k.kind;
        if (k.refreshTexts) SetChannelType(k.channel, char(k.kind));
    }
}
