// What a layout survives: sizes at the read limit, failed saves, other hosts on the same folder,
// files from newer versions, hostile texts, writes cut short and links out of the folder.

#include "LayoutFixture.h"

#include <chrono>

#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/layouts/ConsoleExcerpt.h"
#include "Drawlet/layouts/LayoutStore.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/GameWrapper.h"

namespace fs = std::filesystem;

namespace {
// count texts of 99 letters: some 330 bytes each in the compact form.
std::vector<std::shared_ptr<CanvasItem>> manyTexts(std::size_t count) {
    std::vector<std::shared_ptr<CanvasItem>> items;
    for (std::size_t i = 0; i < count; ++i) {
        auto item = std::dynamic_pointer_cast<CanvasDrawString>(makeDefaultItem("String"));
        // Every text has the same length and just the letter changes, from a to z and round again.
        // The size estimate below relies on records of equal size.
        writeFixedText(item->text, std::string(99, static_cast<char>('a' + i % 26)));
        item->layer = static_cast<std::int32_t>(i);
        items.push_back(item);
    }
    return items;
}

// Measures the size by writing the layout out, so the tests keep up with changes to the record
// format.
std::size_t compactSize(std::size_t count) {
    return writeLayoutText(Layout{manyTexts(count), {0, 0}, {}}, false).size();
}

// The most texts whose compact file fits the read limit.
std::size_t textsThatJustFit() {
    // The first value is the frame of the file plus one record, the second what a further record
    // adds, its comma included. If these were 400 and 330 bytes, with a limit of 16777216, then
    // 16776816 / 330 rounds down to 50838 further texts, 50839 in all.
    const std::size_t one = compactSize(1), each = compactSize(2) - one;
    return 1 + (layoutFileLimit - one) / each;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    // The search goes on one character after each hit, so overlapping matches would count too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Puts records, separated by commas, into a version 1 layout with a canvas of size zero.
std::string layoutWith(const std::string& records) {
    return R"({"version":1,"canvas":{"width":0,"height":0},"items":[)" + records + "]}";
}

// A second host process on the same data folder: its own runtime and plugin object.
struct OtherHost {
    // Declared first and so destroyed last: the runtime outlives the plugin object that uses its
    // wrappers.
    HostRuntime runtime;
    std::shared_ptr<Drawlet> plugin = std::make_shared<Drawlet>();
    RecordingCanvas canvas;

    OtherHost(const fs::path& data, double& now) {
        runtime.dataOverride = data.string();
        plugin->cvarManager = runtime.makeCVarManager();
        // The 1 given here is the number the destructor passes when it drops this plugin's
        // drawables and deferred calls.
        plugin->gameWrapper = runtime.makeGameWrapper(1);
        // The clock reads the caller's variable by reference, so both hosts share one time and a
        // test moves them together. The variable has to outlive this object.
        plugin->layouts->clock = [&now] { return now; };
        plugin->onLoad();
        frame();
        runtime.runDeferred();
    }
    ~OtherHost() {
        // The plugin unloads while the runtime still has its callbacks, and these are dropped
        // afterwards.
        plugin->onUnload();
        runtime.dropDrawables(1);
        runtime.dropDeferred(1);
    }
    void frame() {
        canvas.clear();
        runtime.runDrawables(canvas);
        // Waits for the write this frame may have begun, so a test can read the file straight
        // after.
        plugin->layouts->finishWrites();
    }
};
} // namespace

TEST_F(LayoutFixture, WhatIsSavedOpensAgainAndWhatWouldNotIsRefusedBeforeWriting) {
    load();
    const std::size_t fit = textsThatJustFit();
    // Makes sure the case is the intended one: the indented form of these items is too large, so
    // the save has to fall back to the compact form.
    ASSERT_GT(writeLayoutText(Layout{manyTexts(fit), {0, 0}, {}}, true).size(), layoutFileLimit);
    plugin->canvasItems = manyTexts(fit);
    // The list was replaced directly, without addItem, so the change has to be reported by hand.
    plugin->itemChanges.changed("Add");
    plugin->layouts->saveAs("Big");
    plugin->layouts->finishWrites();
    const std::string saved = readBytes(layoutPath("Big"));
    EXPECT_LE(saved.size(), layoutFileLimit);
    EXPECT_EQ(saved.find('\n'), std::string::npos); // compact: the indented form would not fit

    load(); // the restore reads it back whole
    ASSERT_EQ(plugin->layouts->name(), "Big");
    EXPECT_EQ(plugin->canvasItems.size(), fit);

    // One more text: neither form fits; the file and the items stay, the console says so once.
    plugin->addItem("String");
    // Drops the lines logged so far, so that the count below covers just the refused save and the
    // frame after it.
    newLines();
    plugin->layouts->save();
    plugin->layouts->finishWrites();
    now += 5.0;
    frame(); // the autosave does not try the same layout again
    const auto lines = newLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(layoutPath("Big").string() + " not saved: the layout takes"), std::string::npos)
        << lines[0];
    EXPECT_EQ(readBytes(layoutPath("Big")), saved);
    // A refused save takes nothing away from the canvas: the extra text is still there.
    EXPECT_EQ(plugin->canvasItems.size(), fit + 1);
}

TEST_F(LayoutFixture, AnOpenOrImportThatLeadsPastTheLimitSaysSoAtOnce) {
    load();
    const std::size_t fit = textsThatJustFit();
    plugin->canvasItems = manyTexts(fit);
    plugin->itemChanges.changed("Add");
    // Exported while the canvas holds as many texts as fit, so adding this to the same canvas
    // doubles it and must pass the limit.
    const std::string exported = plugin->layouts->exportText();
    // A small file of bare records grows past the limit once every field is written out.
    std::string bare;
    // Each bare record takes 18 bytes with its comma, about 2.2 million bytes in all and well
    // below the limit. Written out in full, 120000 records pass 16777216 bytes once they average
    // 140 bytes each.
    for (int i = 0; i < 120000; ++i)
        bare += std::string(i ? "," : "") + R"({"kind":"String"})";
    writeBytes(layoutPath("Bare"), layoutWith(bare));

    struct Case {
        const char* what;
        std::function<void()> act;
        std::string linePart;
        std::size_t itemsAfter;
    };
    // The cases run in order on one plugin. Both refused imports leave the canvas at fit items,
    // while the open goes through with its 120000 items and just warns that they cannot be saved.
    // The clipboard text is all spaces, so the size has to be judged before the content, which
    // would be refused as empty.
    const Case cases[] = {
        {"clipboard over the file limit",
         [&] { plugin->layouts->import(std::string(layoutFileLimit + 1, ' '), true); },
         "Import refused: the clipboard text is larger than 16777216 bytes", fit},
        {"import added past the limit",
         [&] {
             plugin->layouts->import(exported, false);
             plugin->layouts->finishImport(); // parsed off the frame thread
         },
         "Import refused: the layout takes", fit},
        {"open of a layout that grows past the limit",
         [&] {
             plugin->layouts->open("Bare");
             plugin->layouts->finishOpen();
         },
         " cannot be saved again as it is: the layout takes", 120000},
    };
    // Each case has to tell its outcome in a single line as soon as the action is finished,
    // without a frame or an autosave in between.
    for (const Case& c : cases) {
        newLines();
        c.act();
        const auto lines = newLines();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.linePart), std::string::npos) << lines[0];
        EXPECT_EQ(plugin->canvasItems.size(), c.itemsAfter) << c.what;
    }
}

TEST_F(LayoutFixture, AFailedSaveIsTriedAgainByTheNextChangeAndByTheUnload) {
    // Both rounds fail in the same way up to the unload, and differ in whether the folder can be
    // made again by then.
    for (const bool writableAgain : {true, false}) {
        SCOPED_TRACE(writableAgain ? "made writable before the unload" : "still unwritable at the unload");
        fs::remove_all(data);
        fs::create_directories(data);
        load();
        plugin->addItem("Box");
        const std::string name = plugin->layouts->name();
        // A file in the folder's place makes the save fail for every user, which permission bits
        // would not do for root.
        const auto block = [&] { // the layouts folder cannot be made: a file has its name
            fs::remove_all(data / "layouts");
            writeBytes(data / "layouts", "not a folder");
        };
        block();
        newLines();
        now += 1.0;
        // The drawables are run directly because frame() would also wait for the write, and the
        // next change could then not arrive while it is under way.
        runtime->runDrawables(canvas); // the autosave is being written...
        plugin->addItem("Line");       // ...when the next change comes
        plugin->layouts->finishWrites();
        // Counts the failure lines since the last call. newLines() uses them up, so each
        // expectation below sees just its own stretch of time.
        const auto failures = [&] {
            std::size_t count = 0;
            for (const std::string& line : newLines())
                count += line.find(layoutPath(name).string() + " not saved: ") != std::string::npos;
            return count;
        };
        EXPECT_EQ(failures(), 1u);
        now += 1.0;
        frame(); // that change is tried, and fails as well
        EXPECT_EQ(failures(), 1u);
        now += 5.0;
        frame();
        EXPECT_EQ(failures(), 0u); // one line per failing change, not one per second
        if (writableAgain) fs::remove(data / "layouts");

        // No frame has run since the folder became writable, so the unload itself has to make the
        // last attempt.
        plugin->onUnload();
        const auto lines = newLines();
        if (writableAgain) {
            EXPECT_TRUE(lines.empty());
            const std::string file = readBytes(layoutPath(name));
            // Both items must be in the file: the box from the first failed save and the line
            // added while that save was being written.
            EXPECT_NE(file.find("\"Box\""), std::string::npos);
            EXPECT_NE(file.find("\"Line\""), std::string::npos);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            // rfind with position 0 can match at the start alone, so this checks how the line
            // begins.
            EXPECT_EQ(
                lines[0].rfind("error : Layout " + layoutPath(name).string() + " not saved at unload (", 0),
                0u)
                << lines[0];
            EXPECT_NE(lines[0].find("its changes are lost"), std::string::npos) << lines[0];
        }
    }
}

TEST_F(LayoutFixture, TwoHostsOnOneFolderNeverShareANewNameNorOverwriteEachOther) {
    load();
    OtherHost other(data, now);
    ASSERT_EQ(plugin->layouts->name(), "Layout 1");
    ASSERT_EQ(other.plugin->layouts->name(), "Layout 1"); // both chose before either saved
    plugin->addItem("Box");
    other.plugin->addItem("Line");
    newLines();
    now += 1.0;
    frame();
    // This host finds Layout 1 already made by the first one and takes a new name; its second
    // frame does the saving.
    other.frame();
    other.frame(); // saved under the next free name
    EXPECT_EQ(other.plugin->layouts->name(), "Layout 2");
    EXPECT_NE(other.runtime.logLines().back().find("Layout 1 was taken by another host"), std::string::npos)
        << other.runtime.logLines().back();
    // One record shows that the other host's line was not mixed into the first host's file.
    EXPECT_EQ(countOf(readBytes(layoutPath("Layout 1")), "\"kind\""), 1u);
    EXPECT_NE(readBytes(layoutPath("Layout 1")).find("\"Box\""), std::string::npos);
    EXPECT_NE(readBytes(layoutPath("Layout 2")).find("\"Line\""), std::string::npos);

    // Both on one layout: the second save finds the file changed since it read it.
    other.plugin->layouts->open("Layout 1");
    other.plugin->layouts->finishOpen();
    plugin->addItem("Rect");
    now += 1.0;
    frame();
    // The file as the first host left it, with the box and the rect. The other host read it before
    // the rect was added, so its next save knows nothing of the rect.
    const std::string first = readBytes(layoutPath("Layout 1"));
    other.plugin->addItem("Fill Box");
    now += 1.0;
    other.frame();
    // The later save keeps the layout's name, and the text it displaced must be found whole in the
    // conflict copy. concat appends to the file name itself, where the / operator would add a
    // folder level.
    EXPECT_EQ(readBytes(fs::path(layoutPath("Layout 1")).concat(".conflict-1")), first);
    EXPECT_NE(readBytes(layoutPath("Layout 1")).find("\"Fill Box\""), std::string::npos);
    EXPECT_NE(other.runtime.logLines().back().find("changed by another program since it was read; that "
                                                   "version is kept as " +
                                                   layoutPath("Layout 1").string() + ".conflict-1"),
              std::string::npos)
        << other.runtime.logLines().back();

    // A host's own saves are no conflict.
    other.plugin->addItem("Line");
    now += 1.0;
    other.frame();
    // After its own save a host has to take the new file as the one it knows, or each further save
    // would look like a change from outside.
    EXPECT_FALSE(fs::exists(fs::path(layoutPath("Layout 1")).concat(".conflict-2")));
}

TEST_F(LayoutFixture, AMenuSaveOfANewLayoutAlsoTakesOnlyAFreeName) {
    load();
    const std::string theirs = layoutWith(R"({"kind":"Line"})");
    writeBytes(layoutPath("Layout 1"), theirs); // made by another host after this one chose the name
    plugin->addItem("Box");
    plugin->layouts->save();
    plugin->layouts->finishWrites(); // the save finds the name taken and goes on under the next one
    // The first wait ends with the name found taken, and the second covers the write under the new
    // name.
    plugin->layouts->finishWrites();
    EXPECT_EQ(plugin->layouts->name(), "Layout 2");
    EXPECT_EQ(readBytes(layoutPath("Layout 1")), theirs);
    EXPECT_NE(readBytes(layoutPath("Layout 2")).find("\"Box\""), std::string::npos);
}

TEST_F(LayoutFixture, WhatANewerVersionWroteSurvivesTwoSavesInItsPlace) {
    // 3 + 2000 + 4 makes 2007 bytes, the length named in the note expected below, of which the
    // field keeps 1023.
    const std::string longPath = "C:/" + std::string(2000, 'p') + ".png";
    writeBytes(layoutPath("Future"), R"({"version":1,"canvas":{"width":0,"height":0},"items":[)"
                                     R"({"kind":"Box","glow":{"radius":[1,2]},"name":"b"},)"
                                     R"({"kind":"Spiral","turns":3,"arms":[{"a":1}]},)"
                                     R"({"kind":"Texture","texturePath":")" +
                                         longPath + R"("}],"groups":[{"members":[0,2]}]})");
    load();
    plugin->layouts->open("Future");
    plugin->layouts->finishOpen();
    const auto lines = newLines();
    // Three records give two items, because the spiral is kept aside. The texture is therefore
    // canvasItems[1] here, while the note calls it item 2 by its place in the file.
    ASSERT_EQ(plugin->canvasItems.size(), 2u);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Layout " + layoutPath("Future").string() +
                            " : kept item 1 as it is: unknown kind \"Spiral\""),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Layout " + layoutPath("Future").string() +
                            " : item 2 \"texturePath\" is longer than its field: cut to 1023 of 2007 "
                            "bytes, the whole text kept in the file"),
              lines.end());

    // Two rounds, so that the .bak file too holds a text written by a save and not the original
    // one. Each round loads again, which shows that the extra content survives reading as well as
    // writing.
    for (int save = 0; save < 2; ++save) {
        dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[0]).position.x += 10;
        plugin->itemChanges.changed("Move");
        plugin->layouts->save();
        plugin->layouts->finishWrites();
        load(); // opened again by the restore
        ASSERT_EQ(plugin->layouts->name(), "Future");
    }
    for (const fs::path& file : {layoutPath("Future"), fs::path(layoutPath("Future")).concat(".bak")}) {
        const std::string text = readBytes(file);
        const auto box = text.find("\"glow\":{\"radius\":[1,2]}");
        // The kept record comes back with its keys sorted by name: it was given as kind, turns,
        // arms. The original text would not match this.
        const auto spiral = text.find(R"({"arms":[{"a":1}],"kind":"Spiral","turns":3})");
        const auto texture = text.find("\"" + longPath + "\"");
        EXPECT_NE(box, std::string::npos) << file;
        EXPECT_NE(spiral, std::string::npos) << file;
        EXPECT_NE(texture, std::string::npos) << file;
        EXPECT_TRUE(box < spiral && spiral < texture) << file; // each in its place
        EXPECT_NE(text.find("\"groups\":[{\"members\":[0,2]}]"), std::string::npos) << file;
    }
    // Two moves of 10, both kept through a save and a restore.
    EXPECT_EQ(dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[0]).position.x, 20);

    // Undo puts copies of the items in their place; what they carried goes with them.
    dynamic_cast<CanvasDrawBox&>(*plugin->canvasItems[0]).position.x += 10;
    plugin->itemChanges.changed("Move");
    ASSERT_TRUE(plugin->editing->history.canUndo());
    // After the undo the canvas holds other item objects than the ones that were read, so unknown
    // fields and the full path must not be tied to the old objects.
    plugin->editing->history.undo();
    plugin->layouts->save();
    plugin->layouts->finishWrites();
    EXPECT_NE(readBytes(layoutPath("Future")).find("\"glow\":{\"radius\":[1,2]}"), std::string::npos);
    EXPECT_NE(readBytes(layoutPath("Future")).find(longPath), std::string::npos);

    // A path edited here is the path from then on.
    writeFixedText(dynamic_cast<CanvasDrawTexture&>(*plugin->canvasItems[1]).texturePath, "C:/new.png");
    plugin->itemChanges.changed("Path");
    plugin->layouts->save();
    plugin->layouts->finishWrites();
    EXPECT_EQ(readBytes(layoutPath("Future")).find(longPath), std::string::npos);
    EXPECT_NE(readBytes(layoutPath("Future")).find("C:/new.png"), std::string::npos);
}

TEST_F(LayoutFixture, ConsoleLinesFromHostileTextsAreShortAndValidUtf8) {
    load();
    // 15 MB stays below the 16 MB read limit, so the text reaches the parser and is not refused
    // for its size.
    const std::string huge(15 * 1024 * 1024, 'x');
    // Ends inside the string of the kind. The first two cases never close it, and the third closes
    // it and the layout.
    const std::string start = R"({"version":1,"items":[{"kind":")";
    struct Case {
        const char* what;
        std::string text;
        std::string linePart;
    };
    const Case cases[] = {
        {"cut inside a 15 MB string", start + huge, "not readable"},
        {"bytes that are no UTF-8 after 15 MB", start + huge + "\xFF\xFE", "not readable"},
        {"an unknown kind of 15 MB with a control character", start + "\\u0001" + huge + "\"}]}",
         "unknown kind"},
    };
    for (const Case& c : cases)
        for (const bool fromClipboard : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (fromClipboard ? " (clipboard)" : " (file)"));
            newLines();
            if (fromClipboard) {
                plugin->layouts->import(c.text, true);
                plugin->layouts->finishImport();
            } else {
                writeBytes(layoutPath("Hostile"), c.text);
                plugin->layouts->open("Hostile");
                plugin->layouts->finishOpen();
            }
            const auto lines = newLines();
            ASSERT_GE(lines.size(), 1u);
            for (const std::string& line : lines) {
                // Allows 200 bytes for the excerpt and 200 for the words around it, besides the
                // path. Without an excerpt the line would run to 15 MB.
                EXPECT_LT(line.size(), 200u + 200u + layoutPath("Hostile").string().size())
                    << line.substr(0, 400);
                // None of these bytes may reach the console raw; an escaped one shows up as plain
                // characters such as a backslash, x and two digits.
                EXPECT_EQ(line.find_first_of(std::string("\x01\xFF\xFE", 3)), std::string::npos);
            }
            EXPECT_NE(lines[0].find(c.linePart), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("\xE2\x80\xA6"), std::string::npos) << lines[0]; // the ellipsis
            if (c.linePart == "unknown kind") {
                EXPECT_NE(lines[0].find("\"\\x01xxx"), std::string::npos) << lines[0];
            }
            plugin->canvasItems.clear();
        }
}

TEST_F(LayoutFixture, TheVersionIsAWholeNumberFromOneToTheCurrentOne) {
    load();
    struct Case {
        std::string version;
        std::string linePart; // empty: it opens
    };
    // 18446744073709551615 is the largest unsigned 64-bit number and 9223372036854775808 is one
    // more than the largest signed one. Read as signed they would turn negative and earn the wrong
    // reason. 1.0 and 1e0 equal 1 but are not written as whole numbers, so they count as no
    // version.
    const Case cases[] = {
        {"1", ""},
        {"18446744073709551615", "made by a newer version (format 18446744073709551615"},
        {"9223372036854775808", "made by a newer version (format 9223372036854775808"},
        {"2", "made by a newer version (format 2"},
        {"-5", "not a layout (format version -5)"},
        {"0", "not a layout (format version 0)"},
        {"1.0", "not a layout (no version)"},
        {"1e0", "not a layout (no version)"},
        {"true", "not a layout (no version)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        writeBytes(layoutPath("Versioned"), R"({"version":)" + c.version + R"(,"items":[{"kind":"Box"}]})");
        // Starts each case with an empty canvas, so that an item found afterwards comes from this
        // open, and a refused version can be seen to add none.
        plugin->canvasItems.clear();
        newLines();
        plugin->layouts->open("Versioned");
        plugin->layouts->finishOpen();
        const auto lines = newLines();
        if (c.linePart.empty()) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(plugin->canvasItems.size(), 1u);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("not opened: " + c.linePart), std::string::npos) << lines[0];
        EXPECT_TRUE(plugin->canvasItems.empty());
    }
}

TEST_F(LayoutFixture, TemporaryFilesOfWritesCutShortGoWhenTheFolderOpens) {
    // Five seconds past the age limit, so the file is clearly stale. This is the file system's
    // clock, not the test's own time, because last_write_time works with it.
    const auto old = fs::file_time_type::clock::now() - staleTemporaryAge - std::chrono::seconds(5);
    struct Case {
        const char* file;
        bool stale;
        bool stays;
    };
    // The last case is old and has the right kind of ending, but it stays because neither a layout
    // nor last-layout.txt stands before that ending. The entry with ../ lies in the data folder
    // itself, beside the layouts folder.
    const Case cases[] = {
        {"Mine.json.tmp-a1B2c3", true, false},
        {"../last-layout.txt.tmp-Zz9yY8", true, false},
        {"Other.json.tmp-q1w2e3", false, true}, // young: a write of another host may be running
        {"Mine.json", true, true},
        {"Mine.json.bak", true, true},
        {"notes.tmp-123456", true, true},
    };
    for (const Case& c : cases) {
        writeBytes(data / "layouts" / c.file, "x");
        if (c.stale) fs::last_write_time(data / "layouts" / c.file, old);
    }
    // The files have to be there first, since the clearing happens while the plugin loads.
    load();
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(data / "layouts" / c.file), c.stays) << c.file;
}

TEST_F(LayoutFixture, ALinkedLayoutIsReplacedByAFileInTheFolderNeverWrittenThrough) {
    // This folder lies outside the fixture's data folder, so the fixture does not remove it and
    // each way out of the test has to.
    const fs::path outside = makeScratchFolder("drawlet-layouts-");
    const fs::path target = outside / "shared.json";
    const std::string original = layoutWith(R"({"kind":"Line"})");
    writeBytes(target, original);
    fs::create_directories(data / "layouts");
    std::error_code error;
    fs::create_symlink(target, layoutPath("Linked"), error);
    if (error) {
        fs::remove_all(outside);
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    load();
    plugin->layouts->open("Linked");
    plugin->layouts->finishOpen();
    // Reading through the link works; it is the save that must not follow it.
    ASSERT_EQ(plugin->canvasItems.size(), 1u);
    plugin->addItem("Box");
    now += 1.0;
    frame();
    EXPECT_EQ(readBytes(target), original);
    // A backup beside the target would show that the save had worked in the folder behind the
    // link.
    EXPECT_FALSE(fs::exists(fs::path(target).concat(".bak")));
    // is_symlink looks at the entry itself and does not follow it, so this tells a real file from
    // a link that still stands.
    EXPECT_FALSE(fs::is_symlink(layoutPath("Linked")));
    EXPECT_NE(readBytes(layoutPath("Linked")).find("\"Box\""), std::string::npos);
    fs::remove_all(outside);
}

TEST(ConsoleExcerpt, KeepsWellFormedLettersEscapesTheRestAndCutsLongTexts) {
    struct Case {
        std::string text, shown;
    };
    // The limit counts letters, not bytes: 199 x and an ü are 200 letters in 201 bytes, and all of
    // them stay. The ellipsis marks a real cut, so a text of exactly 200 letters has none. Bytes
    // that form no valid letter are escaped one by one, in upper-case hex.
    const Case cases[] = {
        {"plain", "plain"},
        {"B\xC3\xBCro \xE2\x82\xAC \xF0\x9F\x98\x80", "B\xC3\xBCro \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\nb\tc\x7F", "a\\x0Ab\\x09c\\x7F"},
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"\xC0\xAF", "\\xC0\\xAF"},                   // an overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xE2\x82", "\\xE2\\x82"},                   // cut inside a letter
        {std::string(250, 'x'), std::string(200, 'x') + "\xE2\x80\xA6"},
        {std::string(199, 'x') + "\xC3\xBC" + "yz", std::string(199, 'x') + "\xC3\xBC\xE2\x80\xA6"},
        {std::string(200, 'x'), std::string(200, 'x')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(consoleExcerpt(c.text), c.shown) << c.text.substr(0, 20);
}
