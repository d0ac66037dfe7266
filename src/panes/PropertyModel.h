#pragma once
// The property pane engine's model. A pane is a table (categories of items,
// each bound to a DEVICE_SETTINGS field) and a few rule functions. The model
// keeps what the grid shows (captions, value texts, hidden and read-only
// states) and turns an edited text back into its field, or refuses it with
// a text that names the field. Pure: the grid view only mirrors it.

#include "base/GlobalInfo.h"
#include "link/Requests.h"
#include "replies/WireLayout.h"

#include <QString>

#include <initializer_list>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

struct ConfigWriter;

enum class PropertyKind {
    Text,     // typed text
    Number,   // a whole or decimal number
    List,     // one of the options, picked from a drop-down
    DateTime, // "yyyy-MM-dd HH:mm:ss"
    Check,    // "1" or "0"
};

struct PropertyOption {
    TextRef text;
    int code;
};

// What the rules and the gate depend on besides the settings.
struct PaneContext {
    int family = 0;
    uint32_t chnum = 0;
    bool gateOpen = false; // the typed management password matches the configured one
    int n39Controls = 0;   // the "0x39Controls" setting
    bool usbDisk = false;  // a USB-disk logger answered (its settings record has no serial)
};

// How an item reads and writes its field. Numbers go through field with
// the range the field holds; texts through text and store (store returns
// a refusal text, empty when the value was taken).
struct PropertyBinding {
    FieldBinding field;
    double min = 0;
    double max = 0;
    int (*decimals)(const DEVICE_SETTINGS&) = nullptr; // nullptr: a whole number
    QString (*text)(const DEVICE_SETTINGS&) = nullptr;
    QString (*store)(DEVICE_SETTINGS&, const QString& value, const QString& caption) = nullptr;
};

template <class T> constexpr double FieldLowest() {
    return double(std::numeric_limits<T>::lowest());
}
template <class T> constexpr double FieldHighest() {
    return double(std::numeric_limits<T>::max());
}

// PANE_FIELD(m_logInterval): a numeric field with the range its type holds.
#define PANE_FIELD(member)                                                                                   \
    PropertyBinding {                                                                                        \
        QUENDA_BIND(member),                                                                                 \
            FieldLowest<std::remove_cvref_t<decltype(std::declval<DEVICE_SETTINGS&>().member)>>(),           \
            FieldHighest<std::remove_cvref_t<decltype(std::declval<DEVICE_SETTINGS&>().member)>>()           \
    }

struct PropertyItemSpec {
    int id; // the string-table id the pane's rules name it by
    TextRef caption;
    PropertyKind kind;
    PropertyBinding bind;
    bool readOnly = false;
    bool hidden = false; // before the rules run
    std::vector<PropertyOption> options = {};
    const char* help = ""; // the help panel's description
    int captionNumber = 0; // appended to the caption when not 0 ("Name" 3: "Name3")
};

struct PropertyCategorySpec {
    TextRef caption; // a null key: the default as it is, without lookup
    std::vector<PropertyItemSpec> items;
};

class PropertyModel;

// The buttons over the grid besides Menu, Read and Write.
enum class PaneButtons {
    Three,     // Menu, Read, Write
    SyncTime,  // a fourth: the logger's clock
    Wifi,      // a fourth: the WIFI settings (the pane's own action)
    FourEmpty, // the four-button places, the fourth left empty
};

struct PaneTable {
    int paneId;
    TextRef title;
    std::vector<PropertyCategorySpec> categories;
    // Hidden and read-only states after the values are set.
    void (*rules)(PropertyModel&, const DEVICE_SETTINGS&, const PaneContext&) = nullptr;
    // The writer Write runs for the connected logger; nullptr: none.
    const ConfigWriter* (*writer)(const DEVICE_SETTINGS&) = nullptr;
    PaneButtons buttons = PaneButtons::Three;
    TextRef readTip = {"51448", "Get setup information from logger."};
    TextRef writeTip = {"51449", "Synchronize setup information and PC time to logger"};
    // After an edit was taken: what else the edit changes (other fields,
    // states, value texts); nullptr: nothing.
    void (*edited)(PropertyModel&, int id, DEVICE_SETTINGS&) = nullptr;
    // A pane whose items depend on the device code: the table for the
    // connected logger (the grid is rebuilt when it changes); nullptr: this one.
    const PaneTable* (*variant)(const DEVICE_SETTINGS&) = nullptr;
};

class PropertyModel {
  public:
    struct Item {
        const PropertyItemSpec* spec = nullptr;
        QString caption;
        QString value;
        bool hidden = false;
        bool readOnly = false;
    };
    struct Category {
        QString caption;
        std::vector<Item> items;
    };
    struct Edit {
        bool taken = false;
        QString refusal; // shown to the user when not empty
    };

    explicit PropertyModel(const PaneTable& table) : m_table(&table) {}

    const PaneTable& Table() const { return *m_table; }
    // Builds afresh from another table (a device code of other items).
    void Rebuild(const PaneTable& table);
    bool Built() const { return m_built; }
    // Categories and items with their looked-up captions; no values yet.
    void Build();
    // Values from the settings, then the states: the table's, then the
    // pane's rules. Does nothing before Build.
    void Refresh(const DEVICE_SETTINGS& s, const PaneContext& ctx);
    // A value the user edited: into its field, or refused (the item then
    // shows its field again). Read-only, hidden and unknown items take nothing.
    Edit SetValue(int id, const QString& text, DEVICE_SETTINGS& s);

    const std::vector<Category>& Categories() const { return m_categories; }
    Item* Find(int id);
    const Item* Find(int id) const;
    void SetHidden(std::initializer_list<int> ids, bool hidden);
    void SetReadOnly(std::initializer_list<int> ids, bool readOnly);
    // Sets the items' texts again from their fields.
    void Reformat(std::initializer_list<int> ids, const DEVICE_SETTINGS& s);
    // A value the pane keeps for itself between refreshes (0 until set).
    int32_t& Remembered(int key) { return m_remembered[key]; }

    // The option texts of a list item, looked up.
    static QStringList OptionTexts(const PropertyItemSpec& spec);
    // The text an item shows for the settings.
    static QString FormatValue(const PropertyItemSpec& spec, const DEVICE_SETTINGS& s);

  private:
    const PaneTable* m_table;
    std::vector<Category> m_categories;
    bool m_built = false;
    std::map<int, int32_t> m_remembered;
};

// Texts of a refused edit, naming the field.
QString NotANumberText(const QString& field, const QString& value);

// Bindings the panes share.
namespace PaneBindings {
// The logger's name: at most 24 bytes, never cut.
PropertyBinding DeviceName();
// The serial: exactly 10 characters, kept pending until Write.
PropertyBinding PendingSerialNumber();
// The first chars characters of the model text.
PropertyBinding ModelText(int chars);
PropertyBinding Firmware();
// A fixed text.
PropertyBinding Fixed(QString (*text)(const DEVICE_SETTINGS&));
// m_manualCount taken as a signed byte.
PropertyBinding ManualCount();
// m_tempUnit as the literal options "F" (0) and "C" (any other value); any
// text but "F" stores 1.
PropertyBinding TempUnitFC();
// The list options of TempUnitFC.
std::vector<PropertyOption> TempUnitOptions();
} // namespace PaneBindings
