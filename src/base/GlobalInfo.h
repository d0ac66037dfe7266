#pragma once
// The shared information block of the program. Every subsystem reads and
// writes these fields in place on the UI thread; what another thread touches
// is atomic or behind the lock of its own structure.

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

constexpr int MAX_LOGS = 140000;
constexpr int MAX_CHANNELS = 17;
constexpr int FRAME_BUFFER_SIZE = 1452;
// A reply frame is held whole, however many reads it took: a package of
// 255 records of the longest layout fits.
constexpr int REPLY_FRAME_CAPACITY = 8192;
constexpr int PORT_WRITE_BUFFER_SIZE = 512;
constexpr int DOWNLOAD_BUFFER_SIZE = 2097152;

// Logger families (PROP_PANE_TYPE).
enum LoggerFamily : int {
    LOGGER_NONE = 0,
    LOGGER_VR536 = 1,
    LOGGER_VR295 = 2,
    LOGGER_VR295_B = 3,
    LOGGER_VR6291 = 4,
    LOGGER_K247 = 5,
    LOGGER_K247_B = 6,
    LOGGER_K792 = 7,
    LOGGER_K792_B = 8,
    LOGGER_VR536_B = 9,
    LOGGER_VR536_C = 10,
    LOGGER_K468VA = 12,
    LOGGER_K617 = 13,
    LOGGER_K468T2 = 16,
    LOGGER_K468T8 = 17,
    LOGGER_VR263 = 18,
    LOGGER_GAS = 19,
    LOGGER_K931 = 20,
    LOGGER_K375 = 21,
    LOGGER_USB_DISK = 23,
    LOGGER_DMP_V5 = 24,
    LOGGER_K792_C = 25,
    LOGGER_K792_D = 32,
};

// Program modes kept in m_nLoggType.
constexpr int PROGRAM_MODE_NORMAL = 0;
constexpr int PROGRAM_MODE_PAGED = 1500;

// m_nFileOpenState values.
constexpr int FILE_STATE_START = 1000;
constexpr int FILE_STATE_FRAME = 1002;
constexpr int FILE_STATE_LOADED = 1004;

// A string-to-flag map that two threads share (the command-enabled map and
// the popup-button map). The lock is held only for one access.
class LockedFlagMap {
  public:
    bool Get(const std::string& key) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_map.find(key);
        return it != m_map.end() && it->second;
    }
    void Set(const std::string& key, bool value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_map[key] = value;
    }
    bool Contains(const std::string& key) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_map.count(key) != 0;
    }
    std::map<std::string, bool> Snapshot() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_map;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_map.clear();
    }

  private:
    mutable std::mutex m_mutex;
    std::map<std::string, bool> m_map;
};

// One phrase of the voice command table; the voice subsystem fills it.
struct VOICE_CONFIG_ITEM {
    int32_t nNumber = 0;
    std::string strText;
    std::string strPhrase;
    std::string strAnswer; // spoken and shown, or the address a phrase opens
};

class LockedVoiceMap {
  public:
    std::map<std::string, VOICE_CONFIG_ITEM> Snapshot() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_map;
    }
    // The item of a phrase; an empty item when the table has none.
    VOICE_CONFIG_ITEM Get(const std::string& key) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_map.find(key);
        return it != m_map.end() ? it->second : VOICE_CONFIG_ITEM{};
    }
    void Set(const std::string& key, const VOICE_CONFIG_ITEM& value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_map[key] = value;
    }
    // Several items under one lock, so readers never see half a row.
    void Merge(const std::map<std::string, VOICE_CONFIG_ITEM>& items) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [key, item] : items)
            m_map[key] = item;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_map.clear();
    }

  private:
    mutable std::mutex m_mutex;
    std::map<std::string, VOICE_CONFIG_ITEM> m_map;
};

// Settings of the connected logger: one record for every model. Each reply
// layout writes only its own fields; nothing clears the record.
struct DEVICE_SETTINGS {
    char m_deviceName[25];
    uint16_t m_deviceType;
    char m_modelText[16];
    char m_deviceSN[11];
    char m_firmware[5]; // no terminator
    uint8_t m_usbWorkState;
    uint8_t m_opState;
    uint8_t m_usbRepeatStart;
    uint8_t m_workMode;
    uint8_t m_battery;
    uint8_t m_sampleInterval;
    int32_t m_logInterval;
    int32_t m_uploadInterval;
    uint8_t m_downMode;
    uint8_t m_startMode;
    uint8_t m_stopMode;
    int32_t m_delayTime;
    int32_t m_logCount;
    int32_t m_logCapacity;
    uint8_t m_manualCount;
    uint8_t m_chargeThreshold;
    uint8_t m_lcdMode;
    uint8_t m_startupMode;
    uint8_t m_soundAlarm;
    uint8_t m_displayMode;
    uint8_t m_powerMode;
    uint8_t m_tempUnit;
    uint8_t m_fireRate;
    uint8_t m_startOption;
    int32_t m_startValue;
    double m_chOffset[8];
    // What the last gas property reply divided each offset by (0: it carried
    // none), so a write sends them back in the logger's own unit.
    double m_chOffsetScale[8];
    QString CHNAME[MAX_CHANNELS];
    int32_t m_chHigh[MAX_CHANNELS];
    int32_t m_chLow[MAX_CHANNELS];
    float m_chHighF[MAX_CHANNELS];
    float m_chLowF[MAX_CHANNELS];
    int32_t PROP_PANE_TYPE;
    int32_t m_alarmDelay;

    // Model blocks beside the record.
    int32_t m_bK247Reply72;
    int32_t m_nK247SubType;
    int32_t m_k247Adjust[12];
    float m_usbStartTemp[3];
    QString m_strGsmPhone[3];
    uint8_t m_nGsmPhoneCount;
    uint16_t m_nGsmAlarmInterval;
    QString m_strGprsIp;
    QString m_strGprsPort;
    QString m_strGprsApn;
    int32_t m_nGprsPortWidth;
    // Calibration dialog: each password is asked once per run; the counts
    // and values of the last write (STD and Meter of channel c, point k at
    // 5c + k).
    int32_t m_bCaliReadOk;
    int32_t m_bCaliSyncOk;
    uint8_t m_nCaliChannels;
    uint8_t m_nCaliPoints;
    float m_fCaliStd[20];
    float m_fCaliMeter[20];
    // K468 VA analog-input configuration, channels 1 to 4.
    uint8_t m_vaInputType[4];
    uint8_t m_vaTcType[4];
    double m_vaMeasureLow[4];
    double m_vaMeasureHigh[4];
    double m_vaDisplayLow[4];
    double m_vaDisplayHigh[4];
    // K375 counter/rate channel setup.
    int32_t m_csCurrentLow[2];
    int32_t m_csCurrentHigh[2];
    int16_t m_csDisplayLow[2];
    int16_t m_csDisplayHigh[2];
    uint8_t m_csWorkMode;
    QString m_strCsUnit[3];
    float m_csMultiplier;
    // WIFI settings of the K931 loggers, as the WIFI dialog last stored them.
    QString m_strWifiSsid;
    QString m_strWifiKey;
    int32_t m_nWifiSecurity; // index of the mode list, -1 when none is chosen
    QString m_strWifiServer;
    QString m_strWifiPort;
    int32_t m_nWifiDhcp; // 0 DHCP, 1 STATIC
    QString m_strWifiIp;
    QString m_strWifiNetmask;
    QString m_strWifiGateway;

    // Open setup dialogs; a null pointer means no dialog is open.
    QPointer<QObject> m_hGsmDlg;
    QPointer<QObject> m_hGprsDlg;
    QPointer<QObject> m_hGprsPrintDlg;
    QPointer<QObject> m_hWifiDlg;
    QPointer<QObject> m_hCo2CaliDlg;
    QPointer<QObject> m_hChannelSetupDlg;
    QPointer<QObject> m_hCaliDlg;
    QPointer<QObject> m_hVaSetupDlg;
};

struct GLOBAL_INFO : DEVICE_SETTINGS {
    GLOBAL_INFO();
    GLOBAL_INFO(const GLOBAL_INFO&) = delete;
    GLOBAL_INFO& operator=(const GLOBAL_INFO&) = delete;

    // Maps shared with the voice-command thread.
    LockedFlagMap m_cmdEnabledMap;
    LockedFlagMap m_popupBtnMap;
    LockedVoiceMap m_voiceConfigMap;

    // Popup bookkeeping per pane index (0 Menu List, 1 data list, 2 query).
    int32_t m_bOptionsPopupClosed[3];
    int32_t m_bRecordPopupClosed[3];
    int32_t m_bSidebarRestored[3];
    int32_t m_bVoicePromptShown;
    std::atomic<int32_t> m_nFileOpenState;

    // Voice-command thread state.
    std::atomic<uint8_t> m_bVoiceCommandActive;
    std::atomic<uint8_t> m_bVoiceExportExcel;
    std::atomic<uint8_t> m_bVoiceExportPdf;
    std::atomic<uint8_t> m_bVoiceExportBmp;

    QString m_strCompanyName;
    std::string m_strLanguageText;
    float m_fScale;
    int32_t m_nChartPage;

    // Values of the system configuration and the application shell.
    int32_t m_nLoggType;
    int32_t m_nK792DeviceIndex; // the K792 pane's device-type choice, 1 to 7
    int32_t m_bVoiceTipsBoxShow;
    int32_t m_bOffSpeech;
    int32_t m_clrLeftMenuBack;
    int32_t m_n39Controls;
    int32_t m_nUIStyle;
    int32_t m_nMaxMinDisplayTags;
    uint8_t m_bDownloading;
    uint8_t m_expectedReply;
    int32_t m_comPort;
    int32_t m_baudRate;
    int32_t m_nLanguage;
    int32_t m_nConnectFailures;

    // Request and reply buffers.
    uint8_t m_rxFrame[REPLY_FRAME_CAPACITY];
    int32_t m_rxLen;
    uint8_t m_txFrame[FRAME_BUFFER_SIZE];
    int32_t m_txLen;
    int32_t PGECUL;
    int32_t PGETOTAL;

    // Pane and chart coordination.
    int32_t m_bChartBusy;
    std::atomic<int32_t> m_bSheetReadBusy;
    std::atomic<int32_t> m_bSheetReadGo; // the spreadsheet reader goes on while set
    int32_t m_bDataFileOpened;
    int32_t m_bSkipNextSheetRead;
    std::atomic<int32_t> m_nRecordCommand;
    std::atomic<int32_t> m_nCurrentPane;
    uint8_t m_bPopupBuildOnly;
    int32_t m_bStatsPending;
    int32_t m_bKeepChannelChoice;
    std::atomic<int32_t> m_bFileLoaded;
    int32_t m_bZoomed;
    int32_t m_bResizePending;
    int32_t m_bExportDrawing;
    int32_t m_bStripBuilt;
    int32_t m_stripChecks[18];

    // Record table and channel descriptors.
    std::atomic<uint32_t> LOGNUM;
    uint32_t m_nLoadedMark;
    int32_t m_nSlotCount;
    uint32_t CHNUM;
    int32_t m_nFirstPagedChannel;
    uint8_t CHTYPES[MAX_CHANNELS];
    uint8_t CHSHOW[MAX_CHANNELS];
    int32_t CHSHOWNUM;
    QString CHUNIT[MAX_CHANNELS];
    QString CHTITLE[MAX_CHANNELS];
    int32_t CHDECIMAL[MAX_CHANNELS];
    char LOGTIME[MAX_LOGS][14];
    float LOGDATA[MAX_LOGS][MAX_CHANNELS];

    // Statistics and chart axes.
    float CHMAX[MAX_CHANNELS];
    float CHMIN[MAX_CHANNELS];
    float CHAVG[MAX_CHANNELS];
    int32_t DIAGRAMMODE;
    int32_t AXISMAX;
    int32_t AXISMIN;
    float AXISSTEP;
    int32_t AXIS2MAX;
    int32_t AXIS2MIN;
    int32_t RHAXISMAX;
    int32_t RHAXISMIN;
    int32_t RHAXISSTEP;
    int32_t CHAXISMAX[MAX_CHANNELS];
    int32_t CHAXISMIN[MAX_CHANNELS];
    int32_t CHAXISSTEP[MAX_CHANNELS];
    int32_t m_nChartPages;
    uint8_t PAGECHANNELS[MAX_CHANNELS][MAX_CHANNELS];
    int32_t PAGECHNUM[MAX_CHANNELS];
    int32_t PAGEAXISMAX[MAX_CHANNELS];
    int32_t PAGEAXISMIN[MAX_CHANNELS];
    float PAGEAXISSTEP[MAX_CHANNELS];
    uint8_t PAGESHOWN[MAX_CHANNELS];
    int32_t PAGESHOWNNUM;

    // Settings of the settings file.
    int32_t m_bYAxisFixed;
    float m_fYUpper;
    float m_fYLower;
    QString m_strBaseDir;
    uint8_t m_nSettingsByte5;
    QString m_strSettingsFile;
    int32_t m_bShowDewPoint;
    int32_t m_bShowTHCombined;
    int32_t m_bShowHighLowLines;
    int32_t m_bShowDeleteDialog;
    int32_t m_bExcelComma;

    // Current file, progress and download.
    QString m_strFilePath;
    QString m_strFileName;
    QString m_strSheetName;
    QString m_strProgressText;
    QPointer<QObject> m_hMsgDlg;
    std::atomic<int32_t> m_bRealtime;
    int32_t m_downloadLen;
    uint8_t m_downloadBuf[DOWNLOAD_BUFFER_SIZE];

    // Link, query and export fields.
    QString g_strManagementPassword;
    int32_t m_bFirstPropertyRead;
    int64_t m_queryFrom; // seconds since the epoch, local midnight at start-up
    int64_t m_queryTo;
    int32_t m_nModifyInterval;
    int32_t m_nIdentifyLength;
    uint8_t m_bSkipStoredPort;
    int32_t m_bUsbDiskPresent;
    std::atomic<int32_t> m_bUsbDiskDownloadRequest;
    std::atomic<int32_t> m_bUsbDiskDownloaded;
    int32_t m_bPortChosen;
    int32_t m_nRealtimeDay;
};

// The one shared block, in static storage (about 14 MB).
extern GLOBAL_INFO gInfo;

// The serial text as a std::string (the record keeps it terminated).
std::string DeviceSerialText();
