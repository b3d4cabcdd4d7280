// The checker: nothing on the demo disk, and on broken copies exactly the fault put in.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "check/check_context.h"
#include "check/rules.h"
#include "common/bmp_writer.h"
#include "common/output_set.h"
#include "disk/fixture_check.h"
#include "mv/compiler.h"
#include "mv/title.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;
using testing::PrivateDisk;

// Every rule; the media rule (which decodes every picture and clip) only when asked for.
std::vector<Finding> Check(const PrivateDisk& disk, bool withManifests = false, bool media = true) {
  // The build folder is passed only when withManifests is set; otherwise the context gets an empty
  // path, as the fault rows and the fixture helpers do.
  CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()},
                       withManifests ? fs::path(LEXO_BUILD_DIR) : fs::path());
  // Every rule runs against the one shared context, so the findings pile up in the order Rules()
  // lists the rules.
  for (const auto& rule : Rules()) {
    // Only a rule named exactly "media" can be skipped; every other rule runs whatever `media`
    // says.
    if (media || rule.name != "media") rule.run(context);
  }
  return context.Findings();
}

// Joins the formatted findings one per line, for failure messages only; an empty list gives an
// empty string.
std::string Text(const std::vector<Finding>& findings) {
  std::string out;
  for (const auto& f : findings) out += FormatFinding(f) + "\n";
  return out;
}

// Replaces `from` by `to` in a file of the copy (first occurrence).
TEST(DiskCheckerTest, TheDemoDiskHasNoFindings) {
  PrivateDisk a(PrivateDisk::Layout::A);
  // The full check: build folder passed and the media rule on, unlike the fault rows below.
  auto findings = Check(a, true);
  EXPECT_TRUE(findings.empty()) << Text(findings);
}

// Each row breaks one thing on a copy of layout A; the checker reports that and nothing else.
TEST(DiskCheckerTest, EachFaultIsReportedAlone) {
  // A row: its name, a mutation of a fresh copy, and a piece of text the single finding must
  // contain.
  struct Case {
    const char* what;
    std::function<void(const PrivateDisk&)> breakIt;
    const char* finding;  // part of the one finding
  };
  // Rows that go through EditDiskFile assert that their `from` text is in the file, so a row whose
  // anchor has gone stale fails instead of passing with nothing broken.
  const Case cases[] = {
      {"missing skin",
       [](const PrivateDisk& d) { d.Remove(d.Disk1() / "Data/Interf/bk_mmedia.bmp"); },
       "[MENUMEDIA] BACKGROUND: \"Interf\\bk_mmedia.bmp\" names no file"},
      {"short sheet",
       [](const PrivateDisk& d) {
         // Only one number in the ?mt_dic line changes; the finding quotes the size the sheet
         // needs.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "\"?mt_dic\",44,0,", "\"?mt_dic\",60,0,");
       },
       "need 1000x82"},
      {"unknown sub-key",
       [](const PrivateDisk& d) {
         // Renaming the sub-key shows that references are looked up as keys of section [BUTTON].
         EditDiskFile(d, d.Disk1() / "datanew.txt", ",SC_UP,,", ",SC_UPX,,");
       },
       "sub-key SC_UPX has no value in section [BUTTON]"},
      {"bad type word",
       [](const PrivateDisk& d) {
         // This row and the LISTROW row below edit the same anchor: one gives an unknown word, the
         // other a known word that builds no object, and each has its own finding.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "I0=\"BUTTON\",\"I0\"", "I0=\"BUTTN\",\"I0\"");
       },
       "type word \"BUTTN\""},
      {"quoted value",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "STARTCAPTION=150", "STARTCAPTION=\"150\"");
       },
       "starts and ends with '\"'"},
      {"refused type word",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "I0=\"BUTTON\",\"I0\"",
                      "I0=\"LISTROW\",\"I0\"");
       },
       "type LISTROW builds no object"},
      {"NOBJECT off the list",
       [](const PrivateDisk& d) {
         // The finding quotes both counts, 12 declared against the 11 names in OBJECTS.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "NOBJECT=11", "NOBJECT=12");
       },
       "12, but OBJECTS lists 11"},
      {"unknown command word",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "ID=DIC1,DIC2,DIC3", "ID=DIC1,DIC2,DIC9");
       },
       "\"DIC9\" is not a command word"},
      {"hot letter twice",
       [](const PrivateDisk& d) {
         // C,D,V becomes C,D,D, so D appears twice and C is left alone.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "HOTLETTER=C,D,V", "HOTLETTER=C,D,D");
       },
       "hot letter D used twice"},
      {"program section with a disk picture",
       [](const PrivateDisk& d) {
         // The program's sections may only name '?' resources, so a disk picture path here is the
         // fault.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "\"?msg_but\",24,0,",
                      "\"Interf\\btn_96.bmp\",24,0,");
       },
       "the program's sections name '?' resources only"},
      {"program caption from the disk",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "CAPTION=?msg_cap",
                      "CAPTION=Interf\\cap_small.bmp");
       },
       "[DICMESS] CAPTION: \"Interf\\cap_small.bmp\": the program's sections name '?' resources "
       "only"},
      {"message field without its picture",
       [](const PrivateDisk& d) {
         // Dropping the quoted '?' name leaves the message's EDIT value with no picture field.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "{0,0,336,84},\"?msg_exit_t\",",
                      "{0,0,336,84},");
       },
       "[EXITMESSAGE] EDIT: a message's text field names no picture of its own"},
      {"';' line in a rubric tree",
       [](const PrivateDisk& d) {
         // The anchor depends on the file's CR LF line ends; the inserted line is CR LF too, so
         // only the ';' line is new.
         EditDiskFile(d, d.Disk1() / "Data/Interf/rubr.txt", "\r\n1 {", "\r\n; note\r\n1 {");
       },
       "a ';' line between the blocks"},
      {"unknown keyword in a list description",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "Data/Interf/smp_tree.txt", "PALETTE:", "PALETTES:");
       },
       "unknown keyword 'PALETTES'"},
      {"a block counting more rows than it has",
       [](const PrivateDisk& d) {
         // The block header promises 4 rows where 3 follow.
         EditDiskFile(d, d.Disk1() / "Data/Interf/smp_tree.txt", "\r\n1 {3\r\n", "\r\n1 {4\r\n");
       },
       "the block counts more rows than it has"},
      {"a block for a row not read yet",
       [](const PrivateDisk& d) {
         // Row 99 is never given by an earlier block, unlike row 11.
         EditDiskFile(d, d.Disk1() / "Data/Interf/smp_tree.txt", "\r\n11 {3", "\r\n99 {3");
       },
       "a block for a row no earlier block gives"},
      {"GROUPS without its last comma",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "GROUPS=pict,video,sound,map,",
                      "GROUPS=pict,video,sound,map");
       },
       "[FINDMED] GROUPS: every name ends with a comma"},
      {"quick filter without its stored list",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "\"winter\",\"SET\"", "\"wintr\",\"SET\"");
       },
       "\"wintr\" is no stored list of lexo.m14"},
      {"panel without its section",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "SUBWINDOW=FINDWORD,", "SUBWINDOW=FINDWORDS,");
       },
       "[FIND] SUBWINDOW: \"FINDWORDS\" names no section"},
      {"row number 0",
       [](const PrivateDisk& d) {
         // Renumbering row 12 as 0 gives a number that is no row.
         EditDiskFile(d, d.Disk1() / "Data/Interf/smp_tree.txt", "\r\n12 ", "\r\n0 ");
       },
       "row number 0 is no row"},
      {"a window button of uneven faces",
       [](const PrivateDisk& d) {
         // The bytes are those of a real picture, so the only fault is that its faces do not
         // match.
         d.Replace(d.Disk1() / "Data/Interf/sb_up.bmp",
                   ReadFileBytes(d.Disk1() / "Data/Interf/ch_on.bmp").value());
       },
       "a window button needs four faces of equal height"},
      {"an explorer with two scroll bars",
       [](const PrivateDisk& d) {
         // The tree file already has its SCROLLER: line, so adding a scroller key gives it two
         // scroll bars.
         EditDiskFile(d, d.Disk1() / "samples.txt", "\"Interf\\smp_tree.txt\",",
                      "\"Interf\\smp_tree.txt\",SC_EXPL");
       },
       "both the scroller key SC_EXPL and the SCROLLER: line"},
      {"dotted folder",
       [](const PrivateDisk& d) {
         // The contents are a real picture, so the only fault is the '.' in the folder name.
         d.Replace(d.Disk1() / "Data/Old.Stuff/a.bmp",
                   ReadFileBytes(d.Disk1() / "Data/Interf/close.bmp").value());
       },
       "a folder with '.' in its name"},
      {"LF ends",
       [](const PrivateDisk& d) { d.Replace(d.Disk1() / "Data/Lists/extra.txt", "one\ntwo\n"); },
       "an LF without CR"},
      {"UTF-8 text",
       [](const PrivateDisk& d) { d.Replace(d.Disk1() / "Data/Lists/extra.txt", "Агониады\r\n"); },
       "reads as UTF-8"},
      {"short .tra",
       [](const PrivateDisk& d) {
         std::string bytes = ReadFileBytes(d.Disk1() / "a.tra").value();
         // Drops the last 4 bytes of the table.
         d.Replace(d.Disk1() / "a.tra", bytes.substr(0, bytes.size() - 4));
       },
       "a.tra: "},
      {"value past the entries in a .tra",
       [](const PrivateDisk& d) {
         std::string bytes = ReadFileBytes(d.Disk1() / "a.tra").value();
         // The length 4 is needed because the literal holds zero bytes, which would end the string
         // early; read little-endian, FF FF 00 00 is 65535, the value the finding quotes.
         bytes.replace(0, 4, std::string("\xFF\xFF\x00\x00", 4));
         d.Replace(d.Disk1() / "a.tra", bytes);
       },
       "topic 0 names entry 65535"},
      {"bad strip header",
       [](const PrivateDisk& d) {
         std::string bytes = ReadFileBytes(d.Disk1() / "Data/TL/tl1_0.bmp").value();
         // Only these two header bytes change; the finding only has to name the file.
         bytes[8] = 7;
         bytes[9] = 0;
         d.Replace(d.Disk1() / "Data/TL/tl1_0.bmp", bytes);
       },
       "tl1_0.bmp"},
      {"cut events file",
       [](const PrivateDisk& d) {
         std::string bytes = ReadFileBytes(d.Disk1() / "Data/TL/tl1_1.ev").value();
         // Cuts off the last 100 bytes of the events file.
         d.Replace(d.Disk1() / "Data/TL/tl1_1.ev", bytes.substr(0, bytes.size() - 100));
       },
       "tl1_1.ev"},
      {"'@' in a bookmark name",
       [](const PrivateDisk& d) { EditDiskFile(d, d.Disk1() / "autor.bmk", "@0@-1@", "@0@-1@a@"); },
       "6 fields"},
      {"bookmark into no topic",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "autor.bmk", "TOPIC1=", "TOPIC1=1");
       },
       "is in no topic of the main title"},
      {"missing marker", [](const PrivateDisk& d) { d.Remove(d.Disk2() / "disk9.id"); },
       "disk9.id: missing marker"},
      {"thumbnail of the wrong size",
       [](const PrivateDisk& d) {
         // A Pict picture goes in as the thumbnail. If logo.bmp does not read, the thumbnail is
         // left empty instead. The row name holds "thumbnail", so this row runs the media rule.
         d.Replace(d.Disk1() / "Icons/extra.jpg",
                   ReadFileBytes(d.Disk1() / "logo.bmp").has_value()
                       ? ReadFileBytes(d.Disk1() / "Pict" / "pic_athletics_p.jpg").value()
                       : std::string());
       },
       "a thumbnail is 51x57"},
      {"object outside its dialog",
       [](const PrivateDisk& d) {
         // Moves CLOSE 60 to the right, so its right edge at 560 passes the dialog's width of 520.
         EditDiskFile(d, d.Disk1() / "samples.txt", "{400,320,500,344}", "{460,320,560,344}");
       },
       "[SAMPLEBUTTONS] CLOSE: {460,320,560,344} lies outside SIZE 520x360"},
      {"bad type word in a sample",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "samples.txt", "STICK=\"STICK\"", "STICK=\"STIK\"");
       },
       "[SAMPLEBUTTONS] STICK: type word \"STIK\""},
      {"missing sample skin",
       [](const PrivateDisk& d) { d.Remove(d.Disk1() / "Data/Interf/smp_stick.bmp"); },
       "\"Interf\\smp_stick.bmp\" names no file"},
      {"blank frame-button sheet",
       [](const PrivateDisk& d) {
         // An all-blank 162x144 bitmap, encoded as a 24-bit BMP, takes the place of the
         // frame-button sheet.
         plat::DeviceBitmap blank(162, 144);
         auto bytes = EncodeBmp24(blank);
         d.Replace(d.ProgramDir() / "resources/MAINBUT.bmp",
                   std::string(bytes.begin(), bytes.end()));
       },
       "blank: system menu frame 0"},
      {"title picture after a gap",
       [](const PrivateDisk& d) {
         std::string bytes = ReadFileBytes(d.ProgramDir() / "resources/TITUL01.bmp").value();
         // TITUL01's bytes are written as TITUL03, and the finding says TITUL03 is never shown.
         d.Replace(d.ProgramDir() / "resources/TITUL03.bmp", bytes);
       },
       "TITUL03.bmp: never shown"},
      {"exit question nothing confirms",
       [](const PrivateDisk& d) {
         // The GO button now carries action SET, so no object in [EXITMESSAGE] has action GO.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "GO=\"BUTTON\",\"GO\",\"GO\",{207,131",
                      "GO=\"BUTTON\",\"GO\",\"SET\",{207,131");
       },
       "[EXITMESSAGE] OBJECTS: no object with action GO"},
      {"disk prompt without browsing",
       [](const PrivateDisk& d) {
         // The same kind of fault: the disk prompt loses its EXPAND action.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "\"BROWSE\",\"EXPAND\"", "\"BROWSE\",\"SET\"");
       },
       "[DISK1MESSAGE] OBJECTS: no object with action EXPAND"},
      {"article view naming a pane that is not described",
       [](const PrivateDisk& d) {
         // The article view's own line: other sections name the same panes.
         fs::path file = d.Disk1() / "datanew.txt";
         std::string bytes = ReadFileBytes(file).value();
         // The search starts at [TOPICMV] so that the edit hits that section's line; if the
         // section is missing, both finds give npos and the assert below fails.
         std::size_t at = bytes.find("PN_HEAD,PN_BODY,", bytes.find("[TOPICMV]"));
         ASSERT_NE(at, std::string::npos);
         // 16 is the length of "PN_HEAD,PN_BODY,".
         bytes.replace(at, 16, "PN_HEAD,PN_BODYX,");
         d.Replace(file, bytes);
       },
       "[TOPICMV] TOPIC: PN_BODYX has no value in section [PANE]"},
      {"popup article naming a scroller that is not described",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "PN_POPB,SC_TV,", "PN_POPB,SC_TVX,");
       },
       "[TOPIC] TOPIC_N_SBG: SC_TVX has no value in section [SCROLLER]"},
      {"big window naming a pane that is not described",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "PN_BIGH,PN_BIGB,SC_TV,SC_TH",
                      "PN_BIGH,PN_BIGBX,SC_TV,SC_TH");
       },
       "PN_BIGBX has no value in section [PANE]"},
      {"cut wave",
       [](const PrivateDisk& d) {
         std::string bytes = ReadFileBytes(d.ProgramDir() / "resources/163.wav").value();
         // Keeps only the first 30 bytes of the wave; "wave" in the row name turns the media rule
         // on.
         d.Replace(d.ProgramDir() / "resources/163.wav", bytes.substr(0, 30));
       },
       "163.wav"},
      {"statistics database key naming a text file",
       [](const PrivateDisk& d) {
         // Points the database key at a bitmap, which is no statistics database.
         EditDiskFile(d, d.ProgramDir() / "stat.txt", "WFCDB=Stat\\wfc.db",
                      "WFCDB=Interf\\sc_btn.bmp");
       },
       "[WFCSTAT] WFCDB: is not a statistics database"},
      {"result list background of the wrong size",
       [](const PrivateDisk& d) {
         // The background is one pixel too low: 748x60 where 748x61 is needed.
         auto bytes = EncodeBmp24(plat::DeviceBitmap(748, 60));
         d.Replace(d.ProgramDir() / "bkml1.bmp", std::string(bytes.begin(), bytes.end()));
       },
       "need 748x61"},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh copy, so faults never stack up.
    PrivateDisk disk(PrivateDisk::Layout::A);
    c.breakIt(disk);
    // Faults in descriptions, tables and records leave the media alone, and its rule is slow.
    bool media = std::string_view(c.what).find("thumbnail") != std::string_view::npos ||
                 std::string_view(c.what).find("wave") != std::string_view::npos;
    // The media rule runs only for rows whose name contains "thumbnail" or "wave"; renaming such a
    // row would skip the rule and lose its finding.
    auto findings = Check(disk, false, media);
    // ASSERT ends the test at the first row with the wrong count, so later rows are not checked.
    ASSERT_EQ(findings.size(), 1u) << c.what << ":\n" << Text(findings);
    // A substring match, so the finding may carry more text than the row expects.
    EXPECT_NE(FormatFinding(findings[0]).find(c.finding), std::string::npos)
        << c.what << ": " << FormatFinding(findings[0]);
  }
}

// A title of links of every kind added to a copy of the disk: each row breaks one link.
TEST(DiskCheckerTest, EachKindOfDanglingLinkIsReported) {
  PrivateDisk base(PrivateDisk::Layout::A);
  // Both titles are opened from a base copy only to pick contexts that really exist for the good
  // links.
  auto media = mv::Title::Open((base.Disk1() / "Media.m14").string());
  auto two = mv::Title::Open((base.Disk2() / "lexo.m14").string());
  ASSERT_TRUE(media && two);
  std::string preview, big;
  // Looks for the first media topic whose context starts with '$' and whose context without the
  // '$' is also a topic; a negative TopicFromContext means there is no such topic.
  for (mv::TopicNo no = 0; no < media->TopicCount(); ++no) {
    std::string ctx = media->Topic(no)->ctx;
    if (ctx.starts_with("$") && media->TopicFromContext(ctx.substr(1)) >= 0) {
      big = ctx;
      preview = ctx.substr(1);
      break;
    }
  }
  // Without such a pair, the preview and big-picture links could not be built.
  ASSERT_FALSE(big.empty());
  // Topic 0 of the disk 2 title gives a real context for the "-2" link.
  const std::string diskTwo = two->Topic(0)->ctx;
  // One good link of each kind; a row's index picks the position it replaces.
  const std::vector<std::string> good = {"topic_welcome",
                                         "#" + preview,
                                         big + ",BIGPIC",
                                         "-2" + diskTwo,
                                         "?pop_fixture",
                                         "=1t_f1,1t_f1",
                                         "+TIMELINE1|0,tl",
                                         "+AGONSTAT,stat",
                                         "¤http://example.org/agon",
                                         "¤mailto:reader@example.org",
                                         "topic_welcome;#" + preview};
  struct Case {
    std::size_t index;  // the link replaced
    std::string bad;
    const char* finding;
  };
  // Several rows may replace the same index, as index 2 and index 7 do.
  const Case cases[] = {
      {0, "topic_nowhere", "'topic_nowhere' names no topic of disk 1"},
      {1, "#m_nowhere", "'#m_nowhere' names no media topic"},
      {2, "$m_nowhere,BIGPIC", "'$m_nowhere' names no media topic"},
      {2, big + ",BIGNONE", "no section BIGNONE in datanew.txt"},
      {3, "-2topic_welcome", "names no topic of disk 2"},
      {4, "?pop_nowhere", "popup '?pop_nowhere' names no topic"},
      {5, "=1t_f1,NOSECTION", "no section NOSECTION in it.txt"},
      {6, "+NOSECTION|0,tl", "no section NOSECTION in inter.txt"},
      {7, "+NOSECTION,stat", "no section NOSECTION in stat.txt"},
      {7, "+AGONSTAT,bogus", "kind 'bogus' is not known"},
      {8, "¤http://", "not a well-formed address"},
      {9, "¤mailto:nobody", "not a well-formed address"},
      {10, "topic_welcome;#m_nowhere", "'#m_nowhere' names no media topic"},
  };
  // Every link goes into one topic. A second topic, pop_fixture, is added so that "?pop_fixture"
  // has a target.
  auto source = [&](const std::vector<std::string>& links) {
    std::string text = "@topic fixture_links\nbody:\n";
    for (const auto& link : links) text += "{link \"" + link + "\"}x{/link} ";
    return text + "\n@end\n@topic pop_fixture\npopup\nbody:\nПояснение.\n@end\n";
  };
  // The all-good run has to give no finding, so each bad row's single finding comes from the one
  // link it changed.
  ExpectOneFindingOrNone(CheckFixtureTitle(source(good), CheckLinks), "", "every link good");
  for (const auto& c : cases) {
    // A copy of the good list, so each row changes one link and nothing else.
    auto links = good;
    links[c.index] = c.bad;
    ExpectOneFindingOrNone(CheckFixtureTitle(source(links), CheckLinks), c.finding, c.bad);
  }
}

// Pictures of a topic: a JPEG of the disk or of the title's stored files; each row names one.
// A picture whose header does not read shows the blank picture, whatever its name says.
TEST(DiskCheckerTest, EachPictureThatCannotBeReadIsReported) {
  struct Case {
    const char* picture;
    const char* finding;  // empty: no finding
  };
  // The second row shows that case is ignored in a disk path; '!' names a file stored in the
  // title.
  const Case cases[] = {
      {"Pict\\pic_football_p.jpg", ""},
      {"pict\\PIC_FOOTBALL_P.JPG", ""},
      {"!k.jpg", ""},
      {"Pict\\nothing.jpg", "picture 'Pict\\nothing.jpg' is not on the disk"},
      {"!nothing.jpg", "picture '!nothing.jpg' is not stored in the title"},
      {"logo.bmp", "picture 'logo.bmp' is not a JPEG"},
      {"Pict\\bmp.jpg", "picture 'Pict\\bmp.jpg' does not read as a JPEG"},
      {"!bmp.jpg", "picture '!bmp.jpg' does not read as a JPEG"},
      {"Pict\\cut.jpg", "picture 'Pict\\cut.jpg' does not read as a JPEG"},
  };
  // The stored copies are read from the build's disk while the title compiles.
  const fs::path build = fs::path(LEXO_BUILD_DIR) / "disk";
  const fs::path jpeg = build / "Pict" / "pic_football_p.jpg";
  // The BMP is written under a .jpg name, so the path exists but is not a JPEG.
  auto prepare = [&](const PrivateDisk& disk) {
    disk.Replace(disk.Disk1() / "Pict" / "bmp.jpg", ReadFileBytes(build / "logo.bmp").value());
    // Cut inside its first segment: no frame header to read the size from.
    disk.Replace(disk.Disk1() / "Pict" / "cut.jpg", ReadFileBytes(jpeg).value().substr(0, 12));
  };
  for (const auto& c : cases) {
    // Each source stores two files: k.jpg, a real JPEG, and bmp.jpg, a BMP. That is why "!k.jpg"
    // passes and "!bmp.jpg" does not read. generic_string writes the paths with '/' separators.
    std::string source = "@baggage k.jpg = " + jpeg.generic_string() +
                         "\n@baggage bmp.jpg = " + (build / "logo.bmp").generic_string() +
                         "\n@topic fixture_pictures\nbody:\n{pict " + c.picture + "}\n@end\n";
    // `prepare` runs before the compile, so the planted files are on the copy when the rule looks.
    ExpectOneFindingOrNone(CheckFixtureTitle(source, CheckLinks, prepare), c.finding, c.picture);
  }
}

// Embedded windows of a topic: the media window, or a media marks box whose entries name media
// topics; each row names one.
TEST(DiskCheckerTest, EachEmbeddedWindowThatCannotBeMadeIsReported) {
  struct Case {
    const char* window;
    const char* finding;  // empty: no finding
  };
  // A QREWRBT string holds label|target entries separated by ';'; each target must be '#' plus a
  // media topic.
  const Case cases[] = {
      {"QREWRBT \"Лёгкая атлетика|#m_pic_athletics;Футбол|#m_pic_football\" 200x60", ""},
      {"QRSTMCI \"m_vid_relay\" 320x240", ""},
      {"QRXXX \"\" 100x40", "embedded window class 'QRXXX' is not QRSTMCI or QREWRBT"},
      {"QREWRBT \"Ничто|#nothing\" 200x60", "entry 'Ничто|#nothing' names no media topic"},
      {"QREWRBT \"Без решётки|m_pic_athletics\" 200x60",
       "entry 'Без решётки|m_pic_athletics' names no media topic"},
      // A topic of the main title, not of the media title.
      {"QREWRBT \"Приветствие|#topic_welcome\" 200x60",
       "entry 'Приветствие|#topic_welcome' names no media topic"},
  };
  for (const auto& c : cases) {
    std::string source =
        std::string("@topic fixture_windows\nbody:\n{ew ") + c.window + "}\n@end\n";
    // Each row is compiled into a fresh copy, alone in its topic.
    ExpectOneFindingOrNone(CheckFixtureTitle(source, CheckLinks), c.finding, c.window);
  }
}

// The copy of the disk runs the program from its own folder and leaves the build's disk alone.
TEST(PrivateDiskTest, TheProgramRunsFromTheCopyAndWritesNothingIntoTheBuild) {
  // A sorted set of every path under the build's disk; comparing two of them catches files added
  // or removed, not changed contents.
  auto listing = [] {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LEXO_BUILD_DIR) / "disk")) {
      files.insert(entry.path().string());
    }
    return files;
  };
  auto before = listing();
  // Both layouts must run from their copy and leave the build untouched.
  for (auto layout : {PrivateDisk::Layout::A, PrivateDisk::Layout::B}) {
    PrivateDisk disk(layout);
    EXPECT_TRUE(fs::exists(disk.ProgramDir() / "lexoview"));
    EXPECT_TRUE(fs::exists(disk.Disk1() / "disk1.id"));
    EXPECT_TRUE(fs::exists(disk.Disk2() / "disk2.id"));
    // The tour ends by itself: it answers the exit question.
    const std::string shots = (disk.ProgramDir().parent_path() / "shots").string();
    // The tour must end with exit code 0.
    EXPECT_EQ(disk.RunProgram({"--tour", "--shots", shots}), 0);
    // A replaced file changes the copy only.
    disk.Replace(disk.Disk1() / "datanew.txt", "[X]\r\n");
    // The build's file must still differ from what was written into the copy.
    EXPECT_NE(ReadFileBytes(fs::path(LEXO_BUILD_DIR) / "disk" / "datanew.txt").value(), "[X]\r\n");
  }
  // The build's disk ends with the same set of paths it started with.
  EXPECT_EQ(listing(), before);
}

}  // namespace
}  // namespace lexo::disk
