#pragma once
// What a pane model shows: its items in build order, the visible ones and
// among them the editable ones.

#include "panes/PropertyModel.h"

#include <set>
#include <vector>

struct PaneStates {
    std::vector<int> shown;
    std::set<int> editable;
};

inline PaneStates StatesOf(const PropertyModel& m) {
    PaneStates st;
    for (const auto& c : m.Categories())
        for (const auto& item : c.items)
            if (!item.hidden) {
                st.shown.push_back(item.spec->id);
                if (!item.readOnly) st.editable.insert(item.spec->id);
            }
    return st;
}

inline std::vector<int> AllIds(const PropertyModel& m) {
    std::vector<int> ids;
    for (const auto& c : m.Categories())
        for (const auto& item : c.items)
            ids.push_back(item.spec->id);
    return ids;
}
