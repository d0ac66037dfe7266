#include "link/FamilyDispatch.h"

FamilyDispatch DispatchForFamily(int family) {
    using H = ReplyHandlerId;
    auto plain = [](H h) { return FamilyDispatch{true, false, h}; };
    auto suspending = [](H h) { return FamilyDispatch{true, true, h}; };
    switch (family) {
    case 1:
        return plain(H::T1);
    case 2:
        return suspending(H::T2);
    case 3:
        return suspending(H::T3);
    case 4:
        return plain(H::T4);
    case 5:
    case 6:
        return suspending(H::K247);
    case 7:
    case 25:
    case 32:
        return suspending(H::K792);
    case 8:
        return suspending(H::None);
    case 9:
    case 10:
        return plain(H::T9);
    case 12:
        return plain(H::T12);
    case 13:
        return suspending(H::T13);
    case 16:
        return plain(H::T16);
    case 17:
        return plain(H::K468_T8_V1);
    case 18:
        return plain(H::T18);
    case 19:
        return plain(H::T19);
    case 20:
        return plain(H::T20);
    case 21:
        return plain(H::T21);
    case 24:
        return plain(H::T24);
    default:
        return {};
    }
}
