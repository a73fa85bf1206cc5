// Builds the demo disc's pictures, shapes, sounds and compound file from code,
// so that every byte of the disc comes from sources in the repository.
//
//   demo-assets OUTPUT-FOLDER
//
// The positions below are those launcher.gsp places its graphics at.

#include "Canvas.h"
#include "DiscFiles.h"
#include "presentation/BmpWriter.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace gsp::demo {
namespace {

// Size of the launcher window; the background and the window shape are drawn at this size.
constexpr int kWidth = 720;
constexpr int kHeight = 480;
// The body of the window starts this far down; above it only the round badge
// behind the disc stands out.
constexpr float kBodyTop = 20;
constexpr float kCorner = 26;

// Palette.
const TRgb kNavyTop = Rgb(0x1A2A4F);
const TRgb kNavyBottom = Rgb(0x0B1226);
const TRgb kPanel = Rgb(0x101B34);
const TRgb kFooter = Rgb(0x0A1022);
const TRgb kCream = Rgb(0xF4F1E8);
const TRgb kMuted = Rgb(0x8C9AB8);
const TRgb kTeal = Rgb(0x2EC4B6);
const TRgb kAmber = Rgb(0xFFB703);
const TRgb kCoral = Rgb(0xF07167);

// File goes into the names btn_<File>_N.bmp. Left and Top are where the button's frames are
// cropped from the background.
struct TButton {
    const char* File;
    const char* Label;
    int Left, Top;
};
constexpr int kButtonWidth = 210;
constexpr int kButtonHeight = 46;
const TButton kButtons[] = {
    {"play", "Play", 34, 152},
    {"install", "Install", 34, 212},
    {"website", "Visit our website", 34, 272},
    {"quit", "Quit", 34, 332},
};
// The page viewport and the navigation bar under it.
constexpr int kViewLeft = 282, kViewTop = 144, kViewWidth = 400, kViewHeight = 220;
// The dots strip lies inside the bar, 170 across and 9 down from its corner, which is where
// NavigationBar crops it from the bar's canvas.
constexpr int kNavLeft = 282, kNavTop = 374, kNavWidth = 400, kNavHeight = 30;
constexpr int kDotsLeft = kNavLeft + 170, kDotsTop = kNavTop + 9, kDotsWidth = 60, kDotsHeight = 12;
// The disc and the LED are cropped from the background at these squares. The badge circle is
// centred on the disc at (64, 52).
constexpr int kDiscLeft = 30, kDiscTop = 18, kDiscSize = 68;
constexpr int kLedLeft = 34, kLedTop = 436, kLedSize = 18;
constexpr int kFooterTop = 420;
constexpr int kDigitWidth = 14, kDigitHeight = 20;

// Output folder, set by main before Build; every written path joins it with "/".
std::string g_folder;

void Save(const std::string& name, const TBitmap& bitmap) {
    WriteFile(g_folder + "/" + name, EncodeBmp24(bitmap));
}

TBytes BmpBytes(const TBitmap& bitmap) {
    return EncodeBmp24(bitmap);
}

// Blit clips, so any part of the rectangle outside from stays black.
TCanvas Crop(const TCanvas& from, int left, int top, int width, int height) {
    TCanvas part(width, height);
    part.Blit(from, left, top, width, height, 0, 0);
    return part;
}

// Shifts left by half the dot-centre span; the stroke extends equally on both ends, so the text
// stays centred.
void CentredText(TCanvas& canvas, float cx, float top, const std::string& text, float pitch,
                 float weight, TRgb colour, float alpha = 1) {
    canvas.Text(cx - TCanvas::TextWidth(text, pitch) / 2, top, text, pitch, weight, colour, alpha);
}

// The window's outline: a rounded body with a round badge behind the disc that
// rises above its top edge.
TDistance MainShape() {
    const TDistance body = RoundRect(0, kBodyTop, kWidth, kHeight - kBodyTop, kCorner);
    // With radius 48 around y 52, the badge's top reaches y 4, above the body's top at 20.
    const TDistance badge = Circle(kDiscLeft + kDiscSize / 2.0f, kDiscTop + kDiscSize / 2.0f, 48);
    // The minimum of two distances is the union of the shapes.
    return [body, badge](float x, float y) { return std::min(body(x, y), badge(x, y)); };
}

// Layers are painted back to front, each blending over what lies beneath.
TCanvas Background() {
    TCanvas c(kWidth, kHeight);
    c.VerticalGradient(kNavyTop, kNavyBottom);
    // A soft glow behind the title and a lighter band across the header.
    c.Paint(Circle(150, 60, 150), Rgb(0x3A5A9A), 0.35f, 90);
    c.Paint(Circle(640, 440, 170), Rgb(0x1F6F78), 0.25f, 110);
    // Title and tag line.
    c.Text(124, 50, "Wrenfold", 5.2f, 3.6f, Rgb(0x05080F), 0.5f);
    c.Text(122, 47, "Wrenfold", 5.2f, 3.6f, kCream);
    c.Text(124, 92, "Demo Disc  -  stories in sound and light", 1.9f, 1.5f, kTeal);
    // The page panel, sunk into the window.
    c.Paint(RoundRect(kViewLeft - 10, kViewTop - 10, kViewWidth + 20,
                      kNavTop + kNavHeight - kViewTop + 20, 16),
            Rgb(0x000000), 0.35f, 6);
    c.Paint(RoundRect(kViewLeft - 8, kViewTop - 8, kViewWidth + 16,
                      kNavTop + kNavHeight - kViewTop + 16, 14),
            kPanel);
    // A heading over the buttons.
    c.Text(38, 130, "START HERE", 1.6f, 1.3f, kMuted);
    // Footer band with a hairline above it.
    c.Paint(RoundRect(-40, kFooterTop, kWidth + 80, 200, 0), kFooter);
    c.Paint(RoundRect(24, kFooterTop, kWidth - 48, 1, 0), Rgb(0x24365E));
    c.Text(62, kLedTop + 3, "Disc ready", 1.7f, 1.4f, kMuted);
    c.Text(520, kLedTop + 3, "Session", 1.7f, 1.4f, kMuted);
    // The clock's colon; its digits are graphics of their own.
    c.Paint(Circle(636, kLedTop + 6, 1.6f), kAmber);
    c.Paint(Circle(636, kLedTop + 14, 1.6f), kAmber);
    // Outline of the window's shape.
    const TDistance outline = MainShape();
    // |d+1| - 0.8 is negative only for d between -1.8 and -0.2, which draws a line just inside the
    // shape's edge.
    c.Paint([outline](float x, float y) { return std::abs(outline(x, y) + 1.0f) - 0.8f; },
            Rgb(0x4A6AA8), 0.8f);
    return c;
}

// For each button, saves three looks as frames 1 to 3 in the order of looks, with the third moving
// its label one pixel right and down. Each frame starts from the background crop at the button's
// position, so its soft rim blends into the real surroundings. It also saves a mask and a red
// hotspot map of the same pill.
void Buttons(const TCanvas& background) {
    for (const TButton& b : kButtons) {
        const TDistance pill =
            RoundRect(1, 1, kButtonWidth - 2, kButtonHeight - 2, (kButtonHeight - 2) / 2.0f);
        // Labels longer than 10 characters use a smaller pitch: "Visit our website" (17
        // characters) spans (17·6-2)·1.7 = 170 pixels, which fits the 210-pixel pill.
        const float pitch = std::string(b.Label).size() > 10 ? 1.7f : 2.4f;
        // Centres the dot rows vertically: at pitch 2.4, (46 - 14.4)/2 = 15.8.
        const float textTop = (kButtonHeight - 6 * pitch) / 2;
        struct TLook {
            TRgb Top, Bottom, Label, Rim;
            float Shift;
        };
        const TLook looks[] = {
            {Rgb(0x2A3D66), Rgb(0x1B2948), kCream, Rgb(0x3F5C96), 0},
            {Rgb(0x3ED6C8), Rgb(0x23A99C), Rgb(0x0B1226), Rgb(0x8FF0E6), 0},
            {Rgb(0x1C8F85), Rgb(0x14736B), Rgb(0x0B1226), Rgb(0x2EC4B6), 1},
        };
        int frame = 1;
        for (const TLook& look : looks) {
            TCanvas c = Crop(background, b.Left, b.Top, kButtonWidth, kButtonHeight);
            c.Paint(pill,
                    [&](float, float y) { return Mix(look.Top, look.Bottom, y / kButtonHeight); });
            // The rim is the band where the pill's distance lies between -1.5 and 0.
            c.Paint([pill](float x, float y) { return std::abs(pill(x, y) + 0.75f) - 0.75f; },
                    look.Rim, 0.9f);
            CentredText(c, kButtonWidth / 2.0f + look.Shift, textTop + look.Shift, b.Label, pitch,
                        pitch * 0.75f, look.Label);
            Save(std::string("btn_") + b.File + "_" + std::to_string(frame++) + ".bmp",
                 c.ToBitmap());
        }
        // The mask takes in every pixel the pill touches; the frames carry the
        // background's own colours at the soft rim.
        const TDistance touched = [pill](float x, float y) { return pill(x, y) - 0.5f; };
        Save(std::string("btn_") + b.File + "_mask.bmp",
             TCanvas::Coverage(kButtonWidth, kButtonHeight, touched));
        Save(std::string("btn_") + b.File + "_spot.bmp",
             TCanvas::Coverage(kButtonWidth, kButtonHeight, touched, 0xFF0000));
    }
}

void NavigationBar(const TCanvas& background) {
    TCanvas c = Crop(background, kNavLeft, kNavTop, kNavWidth, kNavHeight);
    const TDistance left = RoundRect(0, 2, 110, 26, 13);
    const TDistance right = RoundRect(kNavWidth - 110, 2, 110, 26, 13);
    for (const TDistance& zone : {left, right}) {
        c.Paint(zone, Rgb(0x22345A));
    }
    CentredText(c, 55, 9, "< Back", 1.8f, 1.4f, kCream);
    CentredText(c, kNavWidth - 55, 9, "Next >", 1.8f, 1.4f, kCream);
    Save("nav.bmp", c.ToBitmap());
    // The page dots sit on the bar's middle: frame K lights dot K.
    for (int page = 0; page < 4; ++page) {
        TCanvas dots = Crop(c, kDotsLeft - kNavLeft, kDotsTop - kNavTop, kDotsWidth, kDotsHeight);
        for (int i = 0; i < 4; ++i) {
            // Dot centres sit at 9, 23, 37 and 51 across the 60-pixel strip; the lit one is larger
            // and teal.
            const float x = 9.0f + static_cast<float>(i) * 14;
            dots.Paint(Circle(x, kDotsHeight / 2.0f, i == page ? 4.0f : 3.0f),
                       i == page ? kTeal : Rgb(0x3A4D75));
        }
        Save("dots_" + std::to_string(page + 1) + ".bmp", dots.ToBitmap());
    }
    // Two hotspot colours: red for back, blue for next; black is no hotspot.
    TBitmap spots(kNavWidth, kNavHeight);
    for (int y = 0; y < kNavHeight; ++y) {
        for (int x = 0; x < kNavWidth; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // Uses the same half-pixel growth as the button masks. Left is tested first, and
            // pixels outside both zones get 0.
            spots.SetPixel(x, y,
                           left(fx, fy) <= 0.5f    ? 0xFF0000
                           : right(fx, fy) <= 0.5f ? 0x0000FF
                                                   : 0);
        }
    }
    Save("nav_spot.bmp", spots);
}

// turn is in radians and rotates the sheen. The cos(2·angle) term repeats every half turn, so the
// twelve frames stepped by π/12 run through one cycle of it.
TBitmap Disc(const TCanvas& background, float turn) {
    TCanvas c = Crop(background, kDiscLeft, kDiscTop, kDiscSize, kDiscSize);
    const float r = kDiscSize / 2.0f, cx = r, cy = r;
    // The shadow sits 1.5 right and 2.5 down, softened over 4 pixels.
    c.Paint(Circle(cx + 1.5f, cy + 2.5f, r - 3), Rgb(0x000000), 0.45f, 4);
    // A silver disc whose rainbow sheen turns with the frame.
    c.Paint(Circle(cx, cy, r - 3), [&](float x, float y) {
        const float angle = std::atan2(y - cy, x - cx) - turn;
        const float sheen = 0.5f + 0.5f * std::cos(2 * angle);
        const float hue = 0.5f + 0.5f * std::sin(angle * 3);
        const TRgb rainbow = Mix(Mix(kTeal, Rgb(0xB388FF), hue), kAmber, 0.5f * (1 - hue));
        return Mix(Rgb(0xC9D3E3), rainbow, 0.55f * sheen);
    });
    c.Paint(Ring(cx, cy, r - 3.5f, 1.2f), Rgb(0xFFFFFF), 0.6f);
    c.Paint(Circle(cx, cy, 10), Rgb(0xAEB8C8));
    c.Paint(Circle(cx, cy, 5), kNavyTop);
    c.Paint(Ring(cx, cy, 10, 1), Rgb(0xFFFFFF), 0.5f);
    return c.ToBitmap();
}

// When on, a soft amber halo goes under the lamp and its highlight is brighter.
TBitmap Led(const TCanvas& background, bool on) {
    TCanvas c = Crop(background, kLedLeft, kLedTop, kLedSize, kLedSize);
    const float m = kLedSize / 2.0f;
    if (on) {
        c.Paint(Circle(m, m, 7), kAmber, 0.5f, 5);
    }
    c.Paint(Circle(m, m, 5), on ? kAmber : Rgb(0x4A3A14));
    c.Paint(Circle(m - 1.5f, m - 1.5f, 1.6f), Rgb(0xFFFFFF), on ? 0.8f : 0.2f);
    return c.ToBitmap();
}

// Drawn on a plain footer-coloured canvas rather than a background crop.
TBitmap Digit(int digit) {
    TCanvas c(kDigitWidth, kDigitHeight, kFooter);
    c.Text(2.5f, 3.5f, std::to_string(digit), 2.0f, 1.7f, kAmber);
    return c.ToBitmap();
}

struct TPage {
    const char* Title;
    const char* Line1;
    const char* Line2;
    unsigned Sky, Ground;
};
const TPage kPages[] = {
    {"The Lighthouse", "A keeper, a storm and", "a light that never goes out.", 0x264D7E, 0x123058},
    {"Night Orchard", "Pick starlight from the trees", "before the morning comes.", 0x3A2E6E,
     0x1D1840},
    {"Tidewater", "Sail the islands of the", "bright and restless sea.", 0x1F6F78, 0x0E3A47},
    {"Ember Peak", "Climb where the sunset", "sleeps on the mountain.", 0x8A4B3C, 0x3A1E2A},
};

// index 0 to 3 picks the page, and the default branch draws page 3.
TBitmap Page(int index) {
    const TPage& p = kPages[index];
    TCanvas c(kViewWidth, kViewHeight, kPanel);
    const TDistance card = RoundRect(6, 4, kViewWidth - 12, kViewHeight - 8, 14);
    c.Paint(card, [&](float, float y) { return Mix(Rgb(p.Sky), Rgb(p.Ground), y / kViewHeight); });
    // Scene shapes stay on the card.
    const auto paint = [&c, &card](const TDistance& shape, TRgb colour, float alpha = 1,
                                   float softness = 1) {
        // The maximum of the two distances is their intersection, which keeps each scene shape
        // inside the card.
        c.Paint([&](float x, float y) { return std::max(shape(x, y), card(x, y)); }, colour, alpha,
                softness);
    };
    // Each page has its own small scene.
    switch (index) {
    case 0:
        paint(Circle(333, 44, 40), kAmber, 0.25f, 30);
        paint(RoundRect(320, 60, 26, 96, 4), kCream);
        paint(RoundRect(316, 50, 34, 14, 4), kCoral);
        paint(Circle(333, 44, 8), kAmber, 1, 1);
        paint(RoundRect(300, 150, 120, 70, 30), Rgb(0x0B2140));
        break;
    case 1:
        for (int i = 0; i < 14; ++i) {
            // Stars are scattered by the two remainders: i = 1 gives (359, 25).
            paint(Circle(262.0f + static_cast<float>((i * 97) % 120),
                         22.0f + static_cast<float>((i * 53) % 50), 1.6f),
                  kCream, 0.9f);
        }
        paint(RoundRect(341, 140, 8, 50, 3), Rgb(0x4B3621));
        paint(Circle(345, 118, 30), Rgb(0x2C6B4F));
        paint(Circle(333, 110, 4), kAmber);
        paint(Circle(359, 122, 4), kAmber);
        paint(Circle(345, 98, 4), kAmber);
        break;
    case 2:
        for (int i = 0; i < 3; ++i) {
            const float y = 92.0f + static_cast<float>(i) * 18;
            // Vertical distance to a sine curve, less 3, which draws a band about 6 pixels thick.
            paint([y](float x, float py) { return std::abs(py - (y + 5 * std::sin(x / 18))) - 3; },
                  Rgb(0x7FD8CF), 0.6f);
        }
        paint(Circle(330, 56, 20), kAmber);
        break;
    default:
        // Negative below the lines that peak at (300, 82) and fall to y 190 at x 180 and 420.
        paint([](float x, float y) { return (y - 190) + 0.9f * (120 - std::abs(x - 300)); },
              Rgb(0x2A1620));
        paint(Circle(300, 80, 24), kAmber, 0.9f);
        paint(Circle(300, 80, 60), kCoral, 0.3f, 40);
        break;
    }
    c.Text(28, 26, p.Title, 2.8f, 2.2f, kCream);
    c.Text(28, 160, p.Line1, 1.6f, 1.3f, kCream, 0.9f);
    c.Text(28, 180, p.Line2, 1.6f, 1.3f, kCream, 0.9f);
    return c.ToBitmap();
}

// 882 samples (1/25 s at 22050 Hz). The noise starts from a fixed seed, so every build writes the
// same click: a 2400 Hz tone and noise in [-1, 1), decaying by exp(-180t).
std::vector<float> Click() {
    constexpr int rate = 22050;
    std::vector<float> s(rate / 25);
    unsigned noise = 12345;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        noise = noise * 1103515245u + 12345u;
        const float white = static_cast<float>((noise >> 16) & 0x7FFF) / 16384.0f - 1.0f;
        s[i] = std::exp(-t * 180) *
               (0.5f * white + 0.6f * std::sin(2 * std::numbers::pi_v<float> * 2400 * t));
    }
    return s;
}

// 1.2 s of sound, 26460 samples. Three notes start 2756 samples apart, each decaying by exp(-4t)
// with a second harmonic at 0.3 strength. They are summed where they overlap.
std::vector<float> Chime() {
    constexpr int rate = 22050;
    std::vector<float> s(rate * 6 / 5, 0.0f);
    const float notes[] = {659.25f, 880.0f, 1318.5f};
    for (int n = 0; n < 3; ++n) {
        const std::size_t start = static_cast<std::size_t>(n) * rate / 8;
        for (std::size_t i = start; i < s.size(); ++i) {
            const float t = static_cast<float>(i - start) / rate;
            const float w = 2 * std::numbers::pi_v<float> * notes[n] * t;
            s[i] += 0.3f * std::exp(-t * 4) * (std::sin(w) + 0.3f * std::sin(2 * w));
        }
    }
    return s;
}

// The toast's shape is its full rectangle with corners of radius 20.
TBytes WelcomeShape(TCanvas& toast) {
    const TDistance shape =
        RoundRect(0, 0, static_cast<float>(toast.Width()), static_cast<float>(toast.Height()), 20);
    return EncodeShapeFile(TCanvas::Coverage(toast.Width(), toast.Height(), shape));
}

TCanvas Welcome() {
    TCanvas c(340, 96);
    c.VerticalGradient(Rgb(0x23A99C), Rgb(0x15766D));
    const TDistance outline = RoundRect(0, 0, 340, 96, 20);
    c.Paint([outline](float x, float y) { return std::abs(outline(x, y) + 1.0f) - 0.8f; },
            Rgb(0x8FF0E6));
    CentredText(c, 170, 22, "Welcome aboard!", 3.0f, 2.4f, Rgb(0x0B1226));
    CentredText(c, 170, 62, "This note closes by itself.", 1.6f, 1.3f, Rgb(0x0B1226), 0.85f);
    return c;
}

// The background is built first because the buttons, bar, disc and LED frames are all cropped from
// it.
void Build() {
    const TCanvas background = Background();
    Save("background.bmp", background.ToBitmap());
    WriteFile(g_folder + "/main.shp",
              EncodeShapeFile(TCanvas::Coverage(kWidth, kHeight, MainShape())));
    Buttons(background);
    NavigationBar(background);
    Save("led_off.bmp", Led(background, false));
    Save("led_on.bmp", Led(background, true));
    for (int d = 0; d < 10; ++d) {
        Save("digit_" + std::to_string(d) + ".bmp", Digit(d));
    }
    TCanvas welcome = Welcome();
    Save("welcome.bmp", welcome.ToBitmap());
    WriteFile(g_folder + "/welcome.shp", WelcomeShape(welcome));
    WriteFile(g_folder + "/click.wav", EncodeWave(Click(), 22050));
    // The pages, the disc's turning frames and the welcome chime travel in one
    // compound file.
    std::vector<std::pair<std::string, TBytes>> media;
    for (int i = 0; i < 4; ++i) {
        // Member names inside the compound file use backslashes, for example Pages\page1.bmp.
        media.emplace_back("Pages\\page" + std::to_string(i + 1) + ".bmp", BmpBytes(Page(i)));
    }
    for (int i = 0; i < 12; ++i) {
        media.emplace_back(
            "Disc\\turn" + std::to_string(i + 1) + ".bmp",
            BmpBytes(Disc(background, static_cast<float>(i) * std::numbers::pi_v<float> / 12)));
    }
    media.emplace_back("chime.wav", EncodeWave(Chime(), 22050));
    WriteFile(g_folder + "/media.dat", EncodeCompoundFile(media));
}

} // namespace
} // namespace gsp::demo

// Exits with 2 on a wrong argument count, 1 with the message when any step throws, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: demo-assets OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        // The folder is created before g_folder is set and Build writes into it.
        std::filesystem::create_directories(argv[1]);
        gsp::demo::g_folder = argv[1];
        gsp::demo::Build();
    } catch (const std::exception& e) {
        std::cerr << "demo-assets: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
