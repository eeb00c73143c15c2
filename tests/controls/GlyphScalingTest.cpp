// The glyphs of the classic look at finer display resolutions: check marks, radio dots, drop-down and spin arrows,
// the track bar's thumb, the media player's buttons, the classic menus' marks and message box icons are drawn at
// their 96-dpi size times dpi / 96, centred where the scaled 96-dpi glyph is.
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "platform/framework/MulDiv.h"
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/CheckBoxPainting.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/ListView.h"
#include "platform/framework/controls/RadioButton.h"
#include "platform/framework/controls/SpinEdit.h"
#include "platform/framework/controls/TrackBar.h"
#include "platform/framework/forms/MessageForm.h"
#include "platform/framework/graphics/Bitmap.h"
#include "platform/framework/graphics/Canvas.h"
#include "platform/framework/mediaplayer/MediaPlayer.h"
#include "platform/gdi/SysColors.h"
#include "platform/testing/MessagePump.h"
#include "platform/testing/Settings.h"
#include "platform/user/ClassicMenuItem.h"
#include "tests/support/ScaledGlyphs.h"

using namespace framework;

namespace {

int Scaled(int value, int dpi) { return MulDiv(value, dpi, 96); }

template <class Control>
Control* Put(TForm* form, int x, int y, int width, int height) {
    auto* control = new Control(form);
    control->SetParent(form);
    control->SetBounds(x, y, width, height);
    return control;
}

// A layout of every control with a glyph, made at 96 dpi and scaled to the display as stored layouts are; the
// glyphs it shows.
std::vector<Glyph> GlyphsAt(TApplication* app, int dpi) {
    testdriver::SetDpi(dpi);
    auto form = std::make_unique<TForm>(app);
    form->BeginLoading();
    form->SetBorderStyle(bsDialog);
    form->Font().SetHeight(-12);
    form->SetClientSize(300, 200);
    auto* check = Put<TCheckBox>(form.get(), 10, 10, 120, 17);
    check->SetChecked(true);
    auto* radio = Put<TRadioButton>(form.get(), 10, 34, 120, 17);
    radio->SetChecked(true);
    auto* combo = Put<TComboBox>(form.get(), 10, 60, 150, 21);
    combo->SetStyle(csDropDownList);
    auto* spin = Put<TSpinEdit>(form.get(), 170, 60, 60, 21);
    auto* track = Put<TTrackBar>(form.get(), 10, 90, 200, 33);
    track->SetMax(10);
    track->SetPosition(5);
    track->SetFrequency(0);
    auto* player = Put<TMediaPlayer>(form.get(), 10, 130, 2 * 29, 30);
    player->SetVisibleButtons(MPButton(btPlay) | MPButton(btStop));
    player->SetEnabledButtons(MPButton(btPlay) | MPButton(btStop));
    auto* list = Put<TListView>(form.get(), 220, 90, 70, 60);
    list->SetCheckboxes(true);
    list->AddColumn()->SetWidth(60);
    list->AddItem()->SetChecked(true);
    form->EndLoading();
    form->Show();
    testdriver::PumpUntilIdle();

    const win::COLORREF text = win::GetSysColor(win::COLOR_WINDOWTEXT);
    const win::COLORREF buttonText = win::GetSysColor(win::COLOR_BTNTEXT);
    std::vector<Glyph> glyphs;
    glyphs.push_back(InkOf("check mark", *check, LayOutCheckBox(*check, true).box, text));
    glyphs.push_back(InkOf("radio dot", *radio, LayOutCheckBox(*radio, true).box, text));
    glyphs.push_back(InkOf("drop-down arrow", *combo, combo->ButtonRect(), buttonText));
    auto* arrows = dynamic_cast<TWinControl*>(spin->Controls(0));
    glyphs.push_back(InkOf("spin arrow", *arrows, win::RECT{0, 0, arrows->Width(), arrows->Height() / 2}, buttonText));
    // The thumb's width, across its top edge: above the channel there is nothing but the thumb.
    Glyph thumb =
        InkOf("track bar thumb", *track, win::RECT{0, 1, track->Width(), 2}, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    thumb.box.right += 1;  // the highlight stops one pixel short of the thumb's right edge
    thumb.box.top = thumb.box.bottom = thumb.container.top = thumb.container.bottom = 0;
    glyphs.push_back(thumb);
    glyphs.push_back(InkOf("play glyph", *player, win::RECT{0, 0, player->Width() / 2, player->Height()}, buttonText));
    glyphs.push_back(
        InkOf("stop glyph", *player, win::RECT{player->Width() / 2, 0, player->Width(), player->Height()}, buttonText));
    // In the box, whose shadow is its top and left edges.
    const win::RECT row{0, list->HeaderHeight(), Scaled(4 + 13, dpi), list->HeaderHeight() + list->RowHeight()};
    const win::RECT shadow = InkOf("", *list, row, win::GetSysColor(win::COLOR_BTNSHADOW)).box;
    Glyph mark = InkOf("list check mark", *list, row, text);
    mark.container = win::RECT{shadow.left, shadow.top, shadow.right + 1, shadow.bottom + 1};
    glyphs.push_back(mark);
    form.reset();
    testdriver::PumpUntilIdle();
    return glyphs;
}

class GlyphScalingTest : public ControlsTest, public ::testing::WithParamInterface<int> {
  protected:
    testdriver::ScopedSettings settings;
};

TEST_P(GlyphScalingTest, ControlGlyphsAreScaledAndCentredAsAt96Dpi) {
    const std::vector<Glyph> designed = GlyphsAt(app.get(), 96);
    const std::vector<Glyph> scaled = GlyphsAt(app.get(), GetParam());
    ASSERT_EQ(designed.size(), scaled.size());
    for (std::size_t i = 0; i < designed.size(); ++i) ExpectScaledGlyph(designed[i], scaled[i], GetParam());
}

// A classic popup item painted on a bitmap: its check mark, radio dot and sub-menu arrow, in the item's
// coordinates.
std::vector<Glyph> MenuMarksAt(int dpi) {
    testdriver::SetDpi(dpi);
    const win::RECT item{0, 0, Scaled(120, dpi), Scaled(18, dpi)};
    std::vector<Glyph> marks;
    for (const bool radio : {false, true}) {
        TBitmap bitmap;
        bitmap.SetSize(item.right, item.bottom);
        user::classic::PaintMenuItem(bitmap.Canvas().Handle(), item,
                                     {.text = "", .checked = true, .radio = radio, .submenu = true}, false, false);
        const win::COLORREF ink = win::GetSysColor(win::COLOR_MENUTEXT);
        const auto pixel = [&bitmap](int x, int y) { return static_cast<win::COLORREF>(bitmap.Canvas().Pixel(x, y)); };
        const win::RECT left{0, 0, item.right / 2, item.bottom};
        const win::RECT right{item.right / 2, 0, item.right, item.bottom};
        marks.push_back({radio ? "radio dot" : "check mark", InkBox(left, ink, pixel), item});
        marks.push_back({"sub-menu arrow", InkBox(right, ink, pixel), item});
    }
    return marks;
}

TEST_P(GlyphScalingTest, ClassicMenuMarksAreScaledAndCentredAsAt96Dpi) {
    const std::vector<Glyph> designed = MenuMarksAt(96);
    const std::vector<Glyph> scaled = MenuMarksAt(GetParam());
    ASSERT_EQ(designed.size(), scaled.size());
    for (std::size_t i = 0; i < designed.size(); ++i) ExpectScaledGlyph(designed[i], scaled[i], GetParam());
}

// The box's icon, measured from the corner of its client area.
Glyph MessageIconAt(int dpi) {
    testdriver::SetDpi(dpi);
    TMessageForm box("请检查光驱中是否插入了音乐CD！", "错误", win::MB_ICONERROR);
    box.Show();
    testdriver::PumpUntilIdle();
    // The disc's outline.
    Glyph icon = InkOf("error icon", box, box.ClientRect(), 0x000080);
    icon.container = win::RECT{};
    return icon;
}

TEST_P(GlyphScalingTest, AMessageBoxIconIsScaledAsAt96Dpi) {
    ExpectScaledGlyph(MessageIconAt(96), MessageIconAt(GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Resolutions, GlyphScalingTest, ::testing::Values(120, 144, 192));

}  // namespace
