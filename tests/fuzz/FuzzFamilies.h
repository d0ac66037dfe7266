#pragma once
// Seeds from the logger simulator: what loggers of every family send.

#include "Downloads.h"
#include "FuzzSeeds.h"
#include "SimFamilies.h"

#include <vector>

// Every family's logger with a few records of four values.
inline std::vector<sim::SimProfile> FuzzProfiles() {
    std::vector<sim::SimProfile> out;
    for (const sim::FamilyBehaviour* f : sim::Families()) {
        sim::SimProfile p = sim::DefaultProfile(f->family);
        for (int i = 0; i < 5; ++i)
            p.records.push_back({sim::PackTime(2024, 3, 5, 10, i, 0), {253 + i, 456 - i, 120, -7}});
        p.recordsPerPackage = 2;
        out.push_back(p);
    }
    return out;
}

// A seed whose first byte chooses a family from the list the target uses.
inline QByteArray WithChoice(int choice, const sim::Bytes& bytes) {
    return QByteArray(1, char(choice)) + Bytes(bytes);
}
