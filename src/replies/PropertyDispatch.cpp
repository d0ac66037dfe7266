#include "replies/PropertyDispatch.h"

#include "base/ChannelKinds.h"
#include "app/ResourceIds.h"

#include <algorithm>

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

namespace {

class Dispatch {
  public:
    Dispatch(const uint8_t* reply, int n, DEVICE_SETTINGS& s, const PropertyReplyInput& in)
        : m_view(reply, n), m_n(n), m_settings(s), m_in(in), m_held(s.m_deviceType) {
        m_ctx.chnum = in.chnum;
    }

    PropertyDispatchResult Choose() {
        switch (m_settings.PROP_PANE_TYPE) {
        case LOGGER_VR536:
            if (m_n == 99) return Parse(PropertyLayout::VR536_99, IDP_SETUP_VR536);
            if (m_n == 101 || m_n == 121) return Parse(PropertyLayout::VR536_101, IDP_SETUP_VR536);
            return Fail();
        case LOGGER_VR536_B:
        case LOGGER_VR536_C:
            if (m_n == 99) return Parse(PropertyLayout::VR536_99, IDP_SETUP_VR536);
            if (m_n == 101) return Parse(PropertyLayout::VR536_101, IDP_SETUP_VR536);
            return Fail();
        case LOGGER_K468VA:
            if (m_n == 101) return Parse(PropertyLayout::VR536_101, IDP_SETUP_VR536);
            return Fail();
        case LOGGER_VR295:
            return Parse(PropertyLayout::VR295, IDP_SETUP_VR295);
        case LOGGER_VR295_B:
            if (m_n == 76) return Parse(PropertyLayout::VR295, IDP_SETUP_VR295);
            return Fail();
        case LOGGER_VR6291:
            if (m_n == 79) return Parse(PropertyLayout::VR6291, IDP_SETUP_VR6291);
            return Fail();
        case LOGGER_K468T2:
            return Parse(PropertyLayout::K468T2, IDP_SETUP_K468T2);
        case LOGGER_VR263:
            if (m_n == 71) return Parse(PropertyLayout::VR263, IDP_SETUP_VR263);
            return Fail();
        case LOGGER_K468T8:
            if (m_n == 121) return Parse(PropertyLayout::K468T8_121, IDP_SETUP_K468T8);
            if (m_n == 217) return Parse(PropertyLayout::K468T8_217, IDP_SETUP_K468T8);
            if (m_n == 212 || m_n == 218) return Parse(PropertyLayout::K468T8_218, IDP_SETUP_K468T8);
            return Fail();
        case LOGGER_K617:
            if (m_n == 100) return Parse(PropertyLayout::K617, IDP_SETUP_K617);
            if (m_n == 98) return Parse(PropertyLayout::K792, IDP_SETUP_K792);
            return Fail();
        case LOGGER_K792:
        case LOGGER_K792_C:
        case LOGGER_K792_D:
            return K792();
        case LOGGER_K247:
        case LOGGER_K247_B:
            return K247();
        case LOGGER_K375:
            if (m_n == 98) return Parse(PropertyLayout::K375, IDP_SETUP_K375);
            if (m_n == 100) return Parse(PropertyLayout::GAS_100, IDP_SETUP_GAS);
            return Fail();
        case LOGGER_K931:
            if (m_view.U8(15) == 1) return Parse(PropertyLayout::K931, IDP_SETUP_K931);
            return Fail();
        case LOGGER_DMP_V5:
            if (m_n == 100) return Parse(PropertyLayout::GAS_100, IDP_SETUP_DMP_V5);
            return Fail();
        case LOGGER_GAS:
            if (m_held >= 114 && m_held <= 116) return Parse(PropertyLayout::GAS_T, IDP_SETUP_GAS);
            if (m_held == 102 || m_held == 103) return Parse(PropertyLayout::GAS_100, IDP_SETUP_GAS);
            if (m_n == 101) return Parse(PropertyLayout::GAS, IDP_SETUP_GAS);
            if (m_n == 100) return Parse(PropertyLayout::GAS_100, IDP_SETUP_GAS);
            return Fail();
        default:
            m_result.outcome = PropertyOutcome::NoHandler;
            return m_result;
        }
    }

  private:
    PropertyDispatchResult K792() {
        if (m_n == 110) {
            const int index = m_in.k792DeviceIndex;
            const bool plain = index == 2 || index == 6 || index == 7;
            return Parse(plain ? PropertyLayout::K792 : PropertyLayout::K792_110, IDP_SETUP_K792);
        }
        if (m_n == 98) {
            const bool wide = m_held == 73 || m_held == 74 || m_held == 77;
            return Parse(wide ? PropertyLayout::K792_98 : PropertyLayout::K792, IDP_SETUP_K792);
        }
        if (m_n == 99 || m_n == 100 || m_n == 104) return Parse(PropertyLayout::K792, IDP_SETUP_K792);
        return Fail();
    }

    PropertyDispatchResult K247() {
        const bool ident47 = m_in.identifyLength == 47;
        switch (m_n) {
        case 71:
            if (ident47 && m_held == 13) {
                m_settings.m_nK247SubType = 30;
                Run(PropertyLayout::K247_30);
            }
            m_settings.m_bK247Reply72 = 0;
            // The code now held: the first parse above may have replaced it.
            return Parse(PropertyLayout::K247,
                         m_settings.m_deviceType == 22 ? IDP_SETUP_VR263 : IDP_SETUP_K247);
        case 72:
            if (ident47 && m_held == 2) {
                m_settings.m_nK247SubType = 10;
                return Parse(PropertyLayout::K247_10, IDP_SETUP_K247);
            }
            m_settings.m_bK247Reply72 = 0;
            if (m_held == 22) return Parse(PropertyLayout::K247, IDP_SETUP_VR263);
            m_settings.m_bK247Reply72 = 1;
            return Parse(PropertyLayout::K247, IDP_SETUP_K247);
        case 64:
            if (m_in.identifyLength == 22 && m_held == 2) {
                m_settings.m_nK247SubType = 50;
                return Parse(PropertyLayout::K247_64, IDP_SETUP_K247);
            }
            return Fail();
        case 100:
            if (ident47 && m_held == 13)
                m_settings.m_nK247SubType = 20;
            else
                m_settings.PROP_PANE_TYPE = LOGGER_K247_B;
            return Parse(PropertyLayout::K247_20, IDP_SETUP_K247);
        case 101:
            if (ident47 && m_held == 13) {
                m_settings.m_nK247SubType = 40;
                return Parse(PropertyLayout::K247_40, IDP_SETUP_K247);
            }
            return Fail();
        case 74:
            m_settings.PROP_PANE_TYPE = LOGGER_K247_B;
            return Parse(PropertyLayout::K247, IDP_SETUP_K247);
        case 76:
            m_result.outcome = PropertyOutcome::Ignored;
            return m_result;
        default:
            return Fail();
        }
    }

    void Run(PropertyLayout layout) {
        ParserOf(layout)(m_view, m_settings, m_ctx);
        m_result.layouts.push_back(layout);
    }

    PropertyDispatchResult Parse(PropertyLayout layout, int pane) {
        Run(layout);
        m_result.outcome = PropertyOutcome::Parsed;
        m_result.pane = pane;
        m_result.kinds = std::move(m_ctx.kinds);
        return m_result;
    }

    PropertyDispatchResult Fail() {
        m_result.outcome = PropertyOutcome::Failed;
        return m_result;
    }

    ReplyView m_view;
    int m_n;
    DEVICE_SETTINGS& m_settings;
    const PropertyReplyInput& m_in;
    const uint16_t m_held; // the device code before the reply
    PropertyParseContext m_ctx;
    PropertyDispatchResult m_result;
};

} // namespace

PropertyDispatchResult DispatchPropertyReply(const uint8_t* reply, int n, DEVICE_SETTINGS& s,
                                             const PropertyReplyInput& in) {
    if (!reply || n < 0) n = 0;
    return Dispatch(reply, n, s, in).Choose();
}

PropertyDispatchResult HandlePropertyReply() {
    PropertyReplyInput in;
    in.identifyLength = gInfo.m_nIdentifyLength;
    in.k792DeviceIndex = gInfo.m_nK792DeviceIndex;
    in.chnum = gInfo.CHNUM;
    const int n = std::clamp(gInfo.m_rxLen, 0, FRAME_BUFFER_SIZE);
    PropertyDispatchResult result = DispatchPropertyReply(gInfo.m_rxFrame, n, gInfo, in);
    ApplyChannelKinds(result.kinds);
    return result;
}

void ApplyChannelKinds(const std::vector<ChannelKindChange>& kinds) {
    for (const ChannelKindChange& k : kinds) {
        if (k.channel < 0 || k.channel >= MAX_CHANNELS) continue;
        gInfo.CHTYPES[k.channel] = k.kind;
        if (k.refreshTexts) SetChannelType(k.channel, char(k.kind));
    }
}
