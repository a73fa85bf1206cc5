// What a script window shows, read back from the headless run's snapshots: the
// frame as the user sees it, with its shape applied (outside the shape is black).

#include "launcher/core/HeadlessRun.h"
#include "presentation/ImageDecoder.h"
#include "storage/Stream.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace gsp::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Runs a script on the headless launcher in a folder holding the window
// fixtures, and reads back the snapshots its events took.
class WindowSnapshot : public ::testing::Test {
protected:
    WindowSnapshot() : disc("window-snapshot") {
        fs::copy(fs::path(GSP_SOURCE_DIR) / "tests/scenarios/windows/fixtures",
                 disc.Path() / "fixtures");
    }

    // The trace of the run.
    std::string Run(const std::string& script, const std::string& events) {
        disc.File("s.gsp", script);
        disc.File("s.events", events);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunHeadless({disc / "s.gsp", "--events", disc / "s.events"}, out, err);
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(err.str(), "");
        return out.str();
    }

    // A snapshot file, in 0x00RRGGBB pixels.
    TBitmap Snapshot(const std::string& name) {
        TFileStream stream(disc / name, name);
        return DecodeImage(stream, name);
    }

    TempFolder disc;
};

TEST_F(WindowSnapshot, OutsideTheShapeIsBlackInsideShowsTheFrame) {
    Run("[Start]\n"
        "NEWWINDOW Main\nMain.WIDTH=100\nMain.HEIGHT=60\nMain.COLOR=255\n"
        "Main.LOADSHAPE \"fixtures\\shape.rgn\"\nMain.SHOW\n"
        "NEWWINDOW Packed\nPacked.LEFT=200\nPacked.WIDTH=100\nPacked.HEIGHT=60\n"
        "Packed.COLOR=65280\nPacked.LOADSHAPE \"fixtures\\pack.dat:SHAPE.RGN\"\nPacked.SHOW\n",
        "snapshot MAIN " + (disc / "main.bmp") + "\nsnapshot PACKED " + (disc / "packed.bmp") +
            "\n");
    struct Case {
        int x, y;
        bool inside;
    };
    // The shape: (0,0)-(40,60) and (60,10)-(100,50).
    const Case cases[] = {{0, 0, true},   {39, 59, true}, {40, 30, false}, {59, 30, false},
                          {60, 10, true}, {99, 49, true}, {80, 5, false},  {80, 50, false}};
    const TBitmap main = Snapshot("main.bmp");
    const TBitmap packed = Snapshot("packed.bmp");
    ASSERT_EQ(main.Width(), 100);
    ASSERT_EQ(main.Height(), 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(main.Pixel(c.x, c.y), c.inside ? kRed : kBlack);
        EXPECT_EQ(packed.Pixel(c.x, c.y), c.inside ? kGreen : kBlack);
    }
}

TEST_F(WindowSnapshot, AMaskedButtonShowsItsHoverFrameWhileThePointerIsOverIt) {
    const std::string trace =
        Run("[Start]\n"
            "NEWWINDOW Main\nMain.WIDTH=100\nMain.HEIGHT=50\nMain.COLOR=16711680\n"
            "NEWGRAPHIC Btn,Main\nBtn.LEFT=10\nBtn.TOP=10\n"
            "Btn.LOADFRAME 1,\"fixtures\\button.bmp\",\"fixtures\\button-hover.bmp\"\n"
            "Btn.LOADMASK 1,\"fixtures\\button-mask.bmp\"\nBtn.SINGLEMASK=1\nMain.SHOW\n"
            "[Btn_MouseEnter]\nBtn.CURRENTFRAME=2\n"
            "[Btn_MouseExit]\nBtn.CURRENTFRAME=1\n",
            // The mask shows the button's middle 20 x 10: (20,15)-(40,25) in the window.
            "move 30 20\nwait 40\nsnapshot MAIN " + (disc / "hover.bmp") +
                "\nmove 12 12\nwait 40\nsnapshot MAIN " + (disc / "off.bmp") + "\n");
    // Over a masked-out corner of the button the pointer is over the window.
    EXPECT_NE(trace.find("call Btn_MouseExit"), std::string::npos) << trace;
    const TBitmap hover = Snapshot("hover.bmp");
    const TBitmap off = Snapshot("off.bmp");
    EXPECT_EQ(hover.Pixel(30, 20), kWhite);
    EXPECT_EQ(off.Pixel(30, 20), kGreen);
    for (const TBitmap* frame : {&hover, &off}) {
        EXPECT_EQ(frame->Pixel(12, 12), kBlue); // masked out: the window's colour
        EXPECT_EQ(frame->Pixel(20, 15), frame->Pixel(30, 20));
        EXPECT_EQ(frame->Pixel(19, 15), kBlue);
    }
}

TEST_F(WindowSnapshot, FramesLoadFromBitmapsJpegsAndCompoundMembersAtConsecutiveIndexes) {
    Run("[Start]\n"
        "NEWWINDOW Main\nMain.WIDTH=300\nMain.HEIGHT=100\n"
        "NEWGRAPHIC Pic,Main\n"
        "F1=\"fixtures\\halves.bmp\"\nF2=\"fixtures\\photo.jpg\"\n"
        "Pic.LOADFRAME 3,F1,F2\nPic.LOADFRAME 5,\"fixtures\\pack.dat:photo.jpg\"\n"
        "Pic.LOADFRAME 6,\"fixtures\\pack.dat:halves.bmp\"\nMain.SHOW\n"
        "[Show3]\nPic.CURRENTFRAME=3\n[Show4]\nPic.CURRENTFRAME=4\n"
        "[Show5]\nPic.CURRENTFRAME=5\n[Show6]\nPic.CURRENTFRAME=6\n"
        "[Main_Click]\nINC N\nIF N=1 THEN\nShow3\nENDIF\nIF N=2 THEN\nShow4\nENDIF\n"
        "IF N=3 THEN\nShow5\nENDIF\nIF N=4 THEN\nShow6\nENDIF\n"
        "[First]\nN=0\n",
        "click 250 90\nwait 40\nsnapshot MAIN " + (disc / "f3.bmp") +
            "\nclick 250 90\nwait 40\nsnapshot MAIN " + (disc / "f4.bmp") +
            "\nclick 250 90\nwait 40\nsnapshot MAIN " + (disc / "f5.bmp") +
            "\nclick 250 90\nwait 40\nsnapshot MAIN " + (disc / "f6.bmp") + "\n");
    // The first image (40 x 20) set the cell size; the JPEG is scaled into it.
    TFileStream jpegFile(disc / "fixtures/photo.jpg", "photo.jpg");
    const TBitmap jpeg = DecodeImage(jpegFile, "photo.jpg");
    const TBitmap f3 = Snapshot("f3.bmp");
    const TBitmap f4 = Snapshot("f4.bmp");
    const TBitmap f5 = Snapshot("f5.bmp");
    const TBitmap f6 = Snapshot("f6.bmp");
    EXPECT_EQ(f3.Pixel(5, 5), kRed);
    EXPECT_EQ(f3.Pixel(35, 5), kBlue);
    EXPECT_EQ(f6.Pixel(5, 5), kRed);
    EXPECT_EQ(f6.Pixel(35, 5), kBlue);
    EXPECT_EQ(f4.Pixel(0, 0), jpeg.Pixel(0, 0));
    EXPECT_NE(f4.Pixel(0, 0), kRed);
    for (int x = 0; x < 40; x += 7) {
        EXPECT_EQ(f5.Pixel(x, 10), f4.Pixel(x, 10)) << x;
    }
}

TEST_F(WindowSnapshot, ScrollIsBoundedByTheFrameAndATimedScrollGlides) {
    Run("[Start]\n"
        "NEWWINDOW Main\nMain.WIDTH=100\nMain.HEIGHT=50\n"
        "NEWGRAPHIC Pic,Main\nPic.LOADFRAME 1,\"fixtures\\halves.bmp\"\nPic.WIDTH=20\n"
        "Main.SHOW\n"
        "[Main_Click]\nINC N\nIF N=1 THEN\nPic.SCROLL -30,0\nENDIF\n"
        "IF N=2 THEN\nPic.SCROLL 40,0,1000\nPic.SCROLL -40,0,10\nENDIF\n"
        "[First]\nN=0\n",
        "wait 40\nsnapshot MAIN " + (disc / "start.bmp") +
            "\nclick 90 40\nwait 40\nsnapshot MAIN " + (disc / "scrolled.bmp") +
            "\nclick 90 40\nwait 500\nsnapshot MAIN " + (disc / "half.bmp") +
            "\nwait 520\nsnapshot MAIN " + (disc / "back.bmp") + "\n");
    // Pic shows 20 of the frame's 40 columns: red at first; scrolled by -30, bounded
    // at 20 - 40 = -20, it shows the blue half; the timed scroll back to 0 (bounded
    // from +20) passes -10 halfway, and a second timed scroll meanwhile is ignored.
    EXPECT_EQ(Snapshot("start.bmp").Pixel(0, 5), kRed);
    const TBitmap scrolled = Snapshot("scrolled.bmp");
    EXPECT_EQ(scrolled.Pixel(0, 5), kBlue);
    EXPECT_EQ(scrolled.Pixel(19, 5), kBlue);
    const TBitmap half = Snapshot("half.bmp");
    EXPECT_EQ(half.Pixel(0, 5), kRed);
    EXPECT_EQ(half.Pixel(12, 5), kBlue);
    const TBitmap back = Snapshot("back.bmp");
    EXPECT_EQ(back.Pixel(19, 5), kRed);
}

} // namespace
} // namespace gsp::test
