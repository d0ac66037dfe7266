// The GPRS printer dialog's replies (0x85, 0x89, 0x95): the first byte
// chooses the code (or another one, which takes nothing); the rest is the
// reply. Every text stays within its field.
#include "FuzzFamilies.h"
#include "setup/DialogRequests.h"

#include <cstdlib>

namespace {

constexpr uint8_t kCodes[4] = {0x85, 0x89, 0x95, 0x83};

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    const std::string serial = "QS00000019";
    sim::ReplyFrame g1(16 + 121 + 5, 0x85, serial);
    g1.U8(15, 1).U8(16, 0).Text(17, 50, "Cold store 4").Text(67, 50, "Dock B").Text(117, 20, "+861390000");
    sim::ReplyFrame g2(16 + 50 + 5, 0x89, serial);
    g2.U8(15, 1).Text(16, 50, "Report heading");
    sim::ReplyFrame g3(16 + 90 + 5, 0x95, serial);
    g3.U8(15, 1).Text(16, 50, "Footer").Text(66, 20, "ID").Text(86, 20, "Signed");
    return {WithChoice(0, g1.Finish()), WithChoice(1, g2.Finish()), WithChoice(2, g3.Finish()),
            WithChoice(3, g2.Finish())};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int code = kCodes[in.Byte() % 4];
    GprsPrintFields f;
    TakeGprsPrintReply(in.Rest(), int(in.RestSize()), code, f);
    if (f.group1[0].size() > 50 || f.group1[1].size() > 50 || f.group1[2].size() > 20 ||
        f.group2.size() > 50 || f.group3[0].size() > 50 || f.group3[1].size() > 20 || f.group3[2].size() > 20)
        std::abort();
    if (f.group1Check != 0 && f.group1Check != 1) std::abort();
    if (code == 0x83 && (!f.group2.isEmpty() || !f.group1[0].isEmpty() || !f.group3[0].isEmpty()))
        std::abort();
    return 0;
}
