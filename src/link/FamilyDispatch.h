#pragma once
// Which reply handler takes a block once a logger is connected, by family.

// The order is that of the frame's handler table (kReplyHandlers).
enum class ReplyHandlerId {
    None,
    T1,
    T2,
    T3,
    T4,
    K247,
    K792,
    T9,
    T12,
    T13,
    T16,
    K468_T8_V1,
    T18,
    T19,
    T20,
    T21,
    T24,
};

struct FamilyDispatch {
    bool known = false;             // false: "Unknown logger type!"
    bool suspendCombinedTH = false; // the combined T/H display may be switched off first
    ReplyHandlerId handler = ReplyHandlerId::None;
    bool operator==(const FamilyDispatch&) const = default;
};

FamilyDispatch DispatchForFamily(int family);
