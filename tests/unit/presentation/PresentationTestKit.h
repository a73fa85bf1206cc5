#pragma once

// Shared helpers of the presentation tests: tiny images written as text, and a
// fixture that runs a sprite view on the headless backend's virtual clock.

#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/headless/HeadlessBackend.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gsp::testkit {

// Pixel colours of the text images (0x00RRGGBB).
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kCyan = 0x00FFFF;
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kGrey = 0x808080;

inline std::uint32_t PixelOf(char c) {
    switch (c) {
    case 'k':
        return kBlack;
    case 'w':
        return kWhite;
    case 'r':
        return kRed;
    case 'g':
        return kGreen;
    case 'b':
        return kBlue;
    case 'y':
        return kYellow;
    case 'c':
        return kCyan;
    case 'm':
        return kMagenta;
    case '.':
        return kGrey;
    default:
        ADD_FAILURE() << "unknown pixel letter " << c;
        return 0;
    }
}

inline char LetterOf(std::uint32_t pixel) {
    for (char c : std::string("kwrgbycm.")) {
        if (PixelOf(c) == pixel) {
            return c;
        }
    }
    return '?';
}

// An image from rows of letters: k black, w white, r red, g green, b blue,
// y yellow, c cyan, m magenta, . grey.
inline TBitmap Image(const std::vector<std::string>& rows) {
    TBitmap image(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                  static_cast<int>(rows.size()));
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            image.SetPixel(x, y,
                           PixelOf(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
        }
    }
    return image;
}

inline TBitmap Solid(int width, int height, std::uint32_t pixel) {
    TBitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, pixel);
        }
    }
    return image;
}

// The bitmap as rows of letters ('?' for a colour without a letter).
inline std::vector<std::string> Rows(const TBitmap& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int x = 0; x < image.Width(); ++x) {
            row += LetterOf(image.Pixel(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

// A script colour for a pixel colour.
inline TColor ColorOf(std::uint32_t pixel) {
    return PixelToColor(pixel);
}

// The headless backend, counting the frames presented to forms.
class CountingBackend : public THeadlessBackend {
public:
    void FormPainted(TForm& form) override {
        ++Presents;
        THeadlessBackend::FormPainted(form);
    }
    int Presents = 0;
};

// A sprite view on the virtual clock, presenting into a form. The view's master
// clock reads the backend's clock through the headless platform.
class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        Application().SetBackend(&backend);
        SetPlatform(&platform);
        form = std::make_unique<TForm>();
        form->SetBounds(0, 0, 64, 64);
        view = std::make_unique<TSpriteView>(form.get());
    }
    ~ViewTest() override {
        view.reset();
        form.reset();
        SetPlatform(nullptr);
        Application().SetBackend(nullptr);
        Application().Reset();
    }

    // A view of Width x Height with the given background, rendered at once.
    void SizeView(int width, int height, TColor color = clBlack) {
        view->SetBounds(0, 0, width, height);
        view->SetColor(color);
    }
    std::vector<std::string> RenderRows() {
        view->Render();
        return Rows(view->BackBuffer());
    }

    CountingBackend backend;
    THeadlessPlatform platform{[this] { return backend.Now(); }, {}};
    std::unique_ptr<TForm> form;
    std::unique_ptr<TSpriteView> view;
};

} // namespace gsp::testkit
