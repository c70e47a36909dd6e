// The report layouts that the loading and printing tests read: our own and the third-party files.
#pragma once

#include "tests/support/TestPaths.h"

#include <array>

// A report layout of the folder of own or third-party files.
struct TLayoutCase {
    // Folder the file is read from. The tests hand it to REQUIRE_FIXTURES before they open
    // anything.
    TestPaths::TFixtures From;
    // File name below the folder's dfm directory. It also picks the code page: a name with "gbk"
    // is read as GBK, one with "cyrillic" as CP1251, in lower case only, so renaming a file can
    // change how its text is decoded.
    const char* File;
};

// Both the loading and the printing tests run over this list, so a new entry must hold a TQuickRep
// block and pass both.
inline constexpr std::array OwnReportLayouts {
    TLayoutCase { TestPaths::TFixtures::Own, "report_group_subdetail_codes.dfm" },
    TLayoutCase { TestPaths::TFixtures::Own, "report_childband_memo_picture_big5.dfm" },
    TLayoutCase { TestPaths::TFixtures::Own, "report_subdetail_gbk.dfm" },
    TLayoutCase { TestPaths::TFixtures::Own, "report_cyrillic_codes_crlf.dfm" },
    TLayoutCase { TestPaths::TFixtures::Own, "report_inherited_base.dfm" },
};

// Only the raw-gbk and cyrillic-crlf files here get a code page from their names; the others are
// parsed with none given.
inline constexpr std::array ThirdPartyReportLayouts {
    TLayoutCase {
        TestPaths::TFixtures::ThirdParty, "zh-hotel_C_YskPrint_group-subdetail-expr.dfm" },
    TLayoutCase {
        TestPaths::TFixtures::ThirdParty, "zh-billiards_LeftPas_childband-subdetail.dfm" },
    TLayoutCase { TestPaths::TFixtures::ThirdParty,
        "zh-training_UnitPrintPersonInfo_qrimage-picture-memo.dfm" },
    TLayoutCase { TestPaths::TFixtures::ThirdParty, "zh-book_FormReport2_childband.dfm" },
    TLayoutCase {
        TestPaths::TFixtures::ThirdParty, "zh-supermarket_RPPOS3P_raw-gbk-subdetail.dfm" },
    TLayoutCase { TestPaths::TFixtures::ThirdParty, "hris_BaseReportForm_base-of-inherited.dfm" },
    TLayoutCase {
        TestPaths::TFixtures::ThirdParty, "ru-department_dep_examrepform_cyrillic-crlf.dfm" },
};
