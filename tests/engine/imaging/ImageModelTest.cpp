/*
 * Tests of ImageModel, the holder of the pictures behind the image tools: the opened picture, its
 * rotated and scaled forms, the default image, the modified base and the modified image. Each test
 * builds a model with opened(), copies its pictures into a Pictures snapshot or a local Bitmap,
 * runs one or more tool, slider or undo calls, and compares which pictures changed. The tests
 * share the same state on the model: the ModifiedUndo stack, the FWhiteback threshold and the
 * ToBlackApplied flag. Order matters, since later calls read what earlier ones left, such as the
 * base that colour sliders start from.
 */
#include "engine/imaging/ImageModel.h"

#include "ImagingTestSupport.h"
#include "engine/imaging/BackgroundClearing.h"
#include "engine/imaging/GreyConversions.h"
#include "platform/Error.h"

#include <functional>
#include <gtest/gtest.h>

using namespace glyphscope;
using glyphscope::testing::bitmapFromRows;
using glyphscope::testing::rowsOf;

namespace {

// A small colourful picture: a dark letter-like block on a light, slightly uneven ground, so
// that every colour tool changes it and a grab on the block finds it.
Bitmap picture() {
    // The ground runs from rgb(250, 240, 230) at the top left to rgb(239, 240, 223) at the bottom
    // right, so no two columns share a red value and background clearing at 250 whitens only
    // column 0.
    Bitmap b(12, 8);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, rgb(250 - x, 240, 230 - y));
    // The block covers columns 3..5 and rows 2..5, a 3 x 4 area that the grab test expects back as
    // four rows of "###".
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            b.setPixel(x, y, rgb(40, 30, 20));
    return b;
}

// The tests count on exactly one undo entry after this: with no push,
// UndoEntriesComeOnlyFromTheToolsThatPush expects a size of 1.
ImageModel opened() {
    ImageModel model;
    model.setNewPicture(picture());
    model.restartModifiedUndo();
    return model;
}

// The pictures of the model, to compare before and after an event.
struct Pictures {
    // Each picture is copied, so later comparisons see the state from before the event, not the
    // model's current fields.
    Bitmap defaultImage, opened, rotated, scaled, base, modified;
    explicit Pictures(const ImageModel& m)
        : defaultImage(m.defaultImage), opened(m.OpenedBitmap), rotated(m.RotatedBitmap),
          scaled(m.ScaledBitmap), base(m.ModifiedBase), modified(m.modifiedImage) {}
};

// Also true for an empty bitmap, since the loops never run.
bool pureBlackOnWhite(const Bitmap& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != kBlack && b.pixel(x, y) != kWhite)
                return false;
    return true;
}

} // namespace

// Each event moves the pictures one way: which ones change, which stay, and what the base and
// the modified image are afterwards.
TEST(ImageModel, EventsMovePicturesAsTheLifecycleSays) {
    // Unchanged compares with the snapshot; the other two values say the event rebuilt the base
    // from that picture after it ran.
    enum Base { Unchanged, EqualsDefault, EqualsModified };
    struct Case {
        const char* event;
        std::function<void(ImageModel&)> run;
        bool defaultChanges, geometryChanges, modifiedChanges;
        Base base;
    };
    const Case cases[] = {
        {"resize slider", [](ImageModel& m) { m.resizeDefault(150, 0); }, true, false, false,
         EqualsDefault},
        {"rotate slider", [](ImageModel& m) { m.rotateDefault(30, 150); }, true, true, false,
         EqualsDefault},
        {"resize with an angle set", [](ImageModel& m) { m.resizeDefault(50, 45); }, true, true,
         false, EqualsDefault},
        {"colour sliders",
         [](ImageModel& m) {
             // Judging by ColourSlidersAlwaysStartFromTheBase, the first of the five values is the
             // hue.
             m.adjustColours({40, 0, 0, 20, 0});
         },
         false, false, true, Unchanged},
        {"To Black", [](ImageModel& m) { m.toBlack(); }, false, false, true, EqualsModified},
        {"Invert colors", [](ImageModel& m) { m.invertColours(); }, false, false, true,
         EqualsModified},
        {"Gray scale", [](ImageModel& m) { m.grayscale(); }, false, false, true, EqualsModified},
        {"Edge detect", [](ImageModel& m) { m.edgeDetect(); }, false, false, true, EqualsModified},
        {"AntiAlias", [](ImageModel& m) { m.antiAlias(); }, false, false, true, EqualsModified},
        {"entering a background button", [](ImageModel& m) { m.enterBackgroundButton(); }, false,
         false, false, EqualsModified},
        {"background minus", [](ImageModel& m) { m.backgroundMinus(); }, false, false, true,
         Unchanged},
        {"grab on the modified image",
         [](ImageModel& m) { m.grab(GrabTarget::ModifiedImage, 4, 3, 125); }, false, false, true,
         EqualsModified},
    };
    for (const Case& k : cases) {
        ImageModel model = opened();
        // A base that differs from both pictures shows whether an event rebuilt it.
        model.ModifiedBase = ClearBackground(model.ModifiedBase, 245);
        model.modifiedImage = model.ModifiedBase;
        model.modifiedImage.setPixel(0, 0, kRed);
        const Pictures before(model);
        k.run(model);
        EXPECT_EQ(model.defaultImage != before.defaultImage, k.defaultChanges) << k.event;
        // No event in the table may touch the opened picture; the geometry is rebuilt from it.
        EXPECT_EQ(model.OpenedBitmap, before.opened) << k.event;
        EXPECT_EQ(model.RotatedBitmap != before.rotated || model.ScaledBitmap != before.scaled,
                  k.geometryChanges)
            << k.event;
        EXPECT_EQ(model.modifiedImage != before.modified, k.modifiedChanges) << k.event;
        switch (k.base) {
        case Unchanged:
            EXPECT_EQ(model.ModifiedBase, before.base) << k.event;
            break;
        case EqualsDefault:
            EXPECT_EQ(model.ModifiedBase, model.defaultImage) << k.event;
            break;
        case EqualsModified:
            EXPECT_EQ(model.ModifiedBase, model.modifiedImage) << k.event;
            break;
        }
    }
}

TEST(ImageModel, NewPictureReplacesEveryPictureAndApplyCopiesTheDefaultImage) {
    ImageModel model = opened();
    // toBlack sets ToBlackApplied, and setNewPicture must clear it.
    model.toBlack();
    ASSERT_TRUE(model.ToBlackApplied);
    Bitmap small = bitmapFromRows({"#.", ".#"});
    model.setNewPicture(small);
    for (const Bitmap* b : {&model.defaultImage, &model.OpenedBitmap, &model.RotatedBitmap,
                            &model.ScaledBitmap, &model.ModifiedBase, &model.modifiedImage})
        EXPECT_EQ(*b, small);
    EXPECT_FALSE(model.ToBlackApplied);
    // One entry from opened() and one from toBlack; setNewPicture neither clears nor adds.
    EXPECT_EQ(model.ModifiedUndo.size(), 2u) << "the caller decides about the undo history";

    model.rotateDefault(90, 100);
    model.backgroundMinus();
    model.toBlack();
    // Apply copies the default image into both the base and the modified image, drops the
    // threshold back to 255 and the To Black mark, whatever rotation, clearing and To Black did
    // before.
    model.applyDefault();
    EXPECT_EQ(model.modifiedImage, model.defaultImage);
    EXPECT_EQ(model.ModifiedBase, model.defaultImage);
    EXPECT_EQ(model.FWhiteback, 255);
    EXPECT_FALSE(model.ToBlackApplied);

    model.clearPictures();
    EXPECT_TRUE(model.defaultImage.empty() && model.modifiedImage.empty() &&
                model.OpenedBitmap.empty() && model.ModifiedBase.empty());
    // With all pictures empty, resizeDefault reports false instead of building anything.
    EXPECT_FALSE(model.resizeDefault(50, 0)) << "nothing to resize";
}

TEST(ImageModel, ScreenCropReplacesOnlyTheModifiedImageAndIgnoresSlivers) {
    ImageModel model = opened();
    const Pictures before(model);
    model.toBlack();
    const Bitmap blackened = model.modifiedImage;
    // A capture one pixel wide counts as a sliver and is ignored.
    Bitmap sliver(1, 40, Bitmap::Format::Bgr32);
    sliver.fill(kBlack);
    // The caller pushes before the crop; the stack then holds the load entry, the To Black entry
    // and this one, and the crop leaves all three even when it takes nothing.
    model.PushModifiedUndo();
    model.takeScreenCrop(sliver);
    EXPECT_EQ(model.modifiedImage, blackened) << "nothing taken";
    EXPECT_FALSE(model.ToBlackApplied);
    EXPECT_EQ(model.ModifiedUndo.size(), 3u) << "the undo entry of the crop stays";

    // A 32-bit capture is stored as Bgr24 and becomes the new base, while the default and opened
    // pictures stay as they were.
    Bitmap captured(2, 3, Bitmap::Format::Bgr32);
    captured.setPixel(1, 2, rgb(1, 2, 3));
    model.PushModifiedUndo();
    model.takeScreenCrop(captured);
    EXPECT_EQ(model.modifiedImage.format(), Bitmap::Format::Bgr24);
    EXPECT_EQ(model.modifiedImage.width(), 2);
    EXPECT_EQ(model.modifiedImage.pixel(1, 2), rgb(1, 2, 3));
    EXPECT_EQ(model.ModifiedBase, model.modifiedImage);
    EXPECT_EQ(model.defaultImage, before.defaultImage);
    EXPECT_EQ(model.OpenedBitmap, before.opened);
    // Pops the entry pushed just before the crop, which held the blackened picture.
    model.undo();
    EXPECT_EQ(model.modifiedImage, blackened);
}

TEST(ImageModel, UndoEntriesComeOnlyFromTheToolsThatPush) {
    struct Case {
        const char* tool;
        std::function<void(ImageModel&)> run;
        std::size_t pushed;
    };
    // Each pushing tool adds one entry holding the modified image from before the call; colour
    // sliders set from code, resizing and rotating add none.
    const Case cases[] = {
        {"To Black", [](ImageModel& m) { m.toBlack(); }, 1},
        {"Invert colors", [](ImageModel& m) { m.invertColours(); }, 1},
        {"Gray scale", [](ImageModel& m) { m.grayscale(); }, 1},
        {"entering a background button", [](ImageModel& m) { m.enterBackgroundButton(); }, 1},
        {"grab", [](ImageModel& m) { m.grab(GrabTarget::DefaultImage, 4, 3, 125); }, 1},
        {"Edge detect", [](ImageModel& m) { m.edgeDetect(); }, 1},
        {"AntiAlias", [](ImageModel& m) { m.antiAlias(); }, 1},
        {"Apply", [](ImageModel& m) { m.applyDefault(); }, 1},
        {"colour sliders set from code",
         [](ImageModel& m) {
             m.adjustColours({10, 5, 5, 5, 5});
         },
         0},
        {"resize and rotate",
         [](ImageModel& m) {
             m.resizeDefault(70, 0);
             m.rotateDefault(10, 70);
         },
         0},
    };
    for (const Case& k : cases) {
        ImageModel model = opened();
        const Bitmap before = model.modifiedImage;
        k.run(model);
        ASSERT_EQ(model.ModifiedUndo.size(), 1 + k.pushed) << k.tool;
        if (k.pushed) {
            EXPECT_EQ(model.ModifiedUndo.back(), before) << k.tool;
        }
    }
}

// A run of one colour slider's moves is one undo step. Moving another slider, letting the
// handle go or any other change of the pictures starts the next run.
TEST(ImageModel, AColourSliderRunIsOneUndoStep) {
    struct Case {
        // Between the two moves, so each case checks whether it ends the brightness run.
        const char* between; // what happens between two moves of the brightness slider
        std::function<void(ImageModel&)> run;
        bool newStep;      // the second move starts a run of its own
        // For example, "another slider moved" leaves 3: the first brightness run, the contrast
        // run, and a new brightness run because contrast ended the first.
        std::size_t steps; // the undo entries both moves and what is between them leave
    };
    const Case cases[] = {
        {"nothing", [](ImageModel&) {}, false, 1},
        {"sliders set from code", [](ImageModel& m) { m.adjustColours({}); }, false, 1},
        {"the handle let go", [](ImageModel& m) { m.endColourRun(); }, true, 2},
        {"another slider moved",
         [](ImageModel& m) {
             m.startColourMove(ColourSlider::Contrast);
             m.adjustColours({0, 0, 0, 20, 30});
         },
         true, 3},
        {"background clearing", [](ImageModel& m) { m.backgroundMinus(); }, true, 2},
        {"resize", [](ImageModel& m) { m.resizeDefault(80, 0); }, true, 2},
        {"a tool", [](ImageModel& m) { m.invertColours(); }, true, 3},
        {"undo", [](ImageModel& m) { m.undo(); }, true, 1},
    };
    for (const Case& k : cases) {
        ImageModel model = opened();
        const Bitmap before = model.modifiedImage;
        model.startColourMove(ColourSlider::Brightness);
        model.adjustColours({0, 0, 0, 20, 0});
        k.run(model);
        const Bitmap beforeSecondMove = model.modifiedImage;
        model.startColourMove(ColourSlider::Brightness);
        model.adjustColours({0, 0, 0, 40, 0});
        ASSERT_EQ(model.ModifiedUndo.size(), 1 + k.steps) << k.between;
        // Undo goes back to the picture just before the run.
        EXPECT_EQ(model.ModifiedUndo.back(), k.newStep ? beforeSecondMove : before) << k.between;
    }
    // On a model with no picture, starting a move pushes nothing.
    ImageModel empty;
    empty.startColourMove(ColourSlider::Hue);
    EXPECT_TRUE(empty.ModifiedUndo.empty()) << "nothing to keep on an empty picture";
}

TEST(ImageModel, UndoBringsBackThePushedPicturesInTurnAndClearsToBlack) {
    ImageModel model = opened();
    const Bitmap original = model.modifiedImage;
    // The stack is now the load entry, then the original, and after toBlack the inverted picture
    // on top.
    model.invertColours();
    const Bitmap inverted = model.modifiedImage;
    model.toBlack();
    ASSERT_TRUE(model.ToBlackApplied);

    // Undo restores the top entry into both the modified image and the base, and clears the To
    // Black mark.
    model.undo();
    EXPECT_EQ(model.modifiedImage, inverted);
    EXPECT_EQ(model.ModifiedBase, inverted);
    EXPECT_FALSE(model.ToBlackApplied);
    model.undo();
    model.undo(); // the entry the load left
    EXPECT_EQ(model.modifiedImage, original);
    EXPECT_TRUE(model.ModifiedUndo.empty());
    model.modifiedImage.setPixel(0, 0, kBlack);
    const Bitmap changed = model.modifiedImage;
    // PopModifiedUndo reports false on an empty stack and leaves the picture alone.
    EXPECT_FALSE(model.PopModifiedUndo());
    EXPECT_EQ(model.modifiedImage, changed) << "undo on an empty stack changes nothing";
}

TEST(ImageModel, ToolsOnAnEmptyModifiedImageDoNothingButToBlackStillMarksItself) {
    ImageModel model;
    model.toBlack();
    model.invertColours();
    model.grayscale();
    model.edgeDetect();
    model.antiAlias();
    // Only backgroundMinus reports whether it did anything; on an empty picture it leaves
    // FWhiteback at 255.
    EXPECT_FALSE(model.backgroundMinus());
    EXPECT_TRUE(model.ToBlackApplied);
    EXPECT_TRUE(model.modifiedImage.empty());
    EXPECT_TRUE(model.ModifiedUndo.empty());
    EXPECT_EQ(model.FWhiteback, 255);
}

TEST(ImageModel, InvertRefusingAOneRowPictureKeepsItsUndoEntry) {
    ImageModel model;
    model.setNewPicture(bitmapFromRows({"#.#"}));
    // The push happens before the tool refuses the one-row picture, so after the throw the stack
    // still holds one entry and the picture is unchanged.
    EXPECT_THROW(model.invertColours(), Error);
    EXPECT_EQ(model.ModifiedUndo.size(), 1u);
    EXPECT_EQ(rowsOf(model.modifiedImage), (std::vector<std::string>{"#.#"}));
}

TEST(ImageModel, BackgroundThresholdStepsByFiveWithinItsRangeOverTheSameBase) {
    ImageModel model = opened();
    model.enterBackgroundButton();
    // The percentage is FWhiteback out of 255 with two decimals: 250 gives 250 / 255 = 98.04%.
    EXPECT_EQ(model.backgroundPercentage(), "100.00%");
    // Already at the top of the range, so a plus stays at 255.
    model.backgroundPlus();
    EXPECT_EQ(model.FWhiteback, 255);

    model.backgroundMinus();
    EXPECT_EQ(model.FWhiteback, 250);
    EXPECT_EQ(model.backgroundPercentage(), "98.04%");
    // Pixel (0,0) is rgb(250, 240, 230); its largest channel reaches the threshold 250, so it
    // turns white, while (1,0) with 249 stays.
    EXPECT_EQ(model.modifiedImage.pixel(0, 0), kWhite) << "largest channel 250";
    EXPECT_EQ(model.modifiedImage.pixel(1, 0), rgb(249, 240, 230));

    // With the first press above, 51 presses of 5 take 255 down to exactly 0; the next press stays
    // there.
    for (int press = 2; press <= 51; ++press)
        model.backgroundMinus();
    EXPECT_EQ(model.FWhiteback, 0);
    EXPECT_EQ(model.backgroundPercentage(), "0.00%");
    model.backgroundMinus();
    EXPECT_EQ(model.FWhiteback, 0);

    // Rising again brings whitened pixels back: the clearing never compounds.
    for (int press = 0; press < 51; ++press)
        model.backgroundPlus();
    // Each press clears from the untouched base, so after 51 presses back up the result equals one
    // clearing at 255, and the base is still the picture.
    EXPECT_EQ(model.modifiedImage, ClearBackground(model.ModifiedBase, 255));
    EXPECT_EQ(model.ModifiedBase, picture());
}

TEST(ImageModel, ColourSlidersAlwaysStartFromTheBase) {
    ImageModel model;
    Bitmap greys = bitmapFromRows({"#.", ".#"});
    greys.setPixel(1, 0, rgb(128, 128, 128));
    model.setNewPicture(greys);
    // Sliders are applied to the base each time, so a later call with only a hue replaces the
    // earlier result and leaves the black, white and grey pixels exactly as loaded.
    model.adjustColours({10, 0, 0, 50, 30});
    ASSERT_NE(model.modifiedImage, greys);
    model.adjustColours({10, 0, 0, 0, 0});
    EXPECT_EQ(model.modifiedImage, greys) << "a hue alone leaves greys as they are";
    model.adjustColours({});
    EXPECT_EQ(model.modifiedImage, greys);
}

TEST(ImageModel, GeometryRebuildsFromTheOpenedPictureAndRestoresExactly) {
    ImageModel model = opened();
    // Scaling to 50% turns 12 x 8 into 6 x 4, and the quarter turn gives 4 x 6.
    ASSERT_TRUE(model.rotateDefault(90, 50));
    EXPECT_EQ(model.defaultImage.width(), 4); // half the height
    EXPECT_EQ(model.defaultImage.height(), 6);
    // 200% of 12 x 8 is 24 x 16, turned to 16 x 24.
    ASSERT_TRUE(model.resizeDefault(200, 90));
    EXPECT_EQ(model.defaultImage.width(), 16);
    EXPECT_EQ(model.defaultImage.height(), 24);

    // "Restore original image" with the sliders going back in their order.
    model.restoreOriginal();
    model.resizeDefault(100, 90);
    model.rotateDefault(0, 100);
    EXPECT_EQ(model.defaultImage, picture());
    EXPECT_EQ(model.ModifiedBase, picture());
}

TEST(ImageModel, GrabTurnsTheClickedAreaIntoABlackOnWhiteCharacter) {
    ImageModel model = opened();
    model.FWhiteback = 100;
    int reports = 0;
    // The threshold 125 selects the dark block at (4,3); the result becomes the base, FWhiteback
    // returns to 255 even though it was 100, and the callback is called at least once.
    model.grab(GrabTarget::DefaultImage, 4, 3, 125, [&](const std::string&) { ++reports; });
    EXPECT_EQ(rowsOf(model.modifiedImage), (std::vector<std::string>{"###", "###", "###", "###"}));
    EXPECT_EQ(model.ModifiedBase, model.modifiedImage);
    EXPECT_EQ(model.FWhiteback, 255);
    EXPECT_GE(reports, 1);
    // The default image shows the grey picture with the area in red until it is restored.
    EXPECT_EQ(model.defaultImage.pixel(4, 3), kRed);
    EXPECT_EQ(model.defaultImage.pixel(0, 0), rgb(242, 242, 242));
    // Puts the picture back into the default image and leaves DefaultUndo empty.
    model.restoreDefaultAfterGrab();
    EXPECT_EQ(model.defaultImage, picture());
    EXPECT_TRUE(model.DefaultUndo.empty());

    // A click outside the picture fills nothing: the modified image is empty, undo brings it back.
    model.grab(GrabTarget::ModifiedImage, 40, 3, 125);
    EXPECT_TRUE(model.modifiedImage.empty());
    model.undo();
    EXPECT_TRUE(pureBlackOnWhite(model.modifiedImage));
    EXPECT_EQ(model.modifiedImage.width(), 3);
}

TEST(ImageModel, ChosenSampleIsKeptWholeAndFittedToTheBox) {
    struct Case {
        int width, height, setting;
        int sampleWidth, sampleHeight;
    };
    // Setting 0 fits the sample into a 70 x 70 box in proportion: 40 x 90 scales by 70/90 to 31 x
    // 70, and 71 x 70 by 70/71 to 70 x 69; setting 2 keeps 90 x 80 unscaled.
    for (const Case& k : {Case{40, 90, 0, 31, 70}, Case{70, 70, 0, 70, 70}, Case{71, 70, 0, 70, 69},
                          Case{90, 80, 2, 90, 80}}) {
        Bitmap chosen(k.width, k.height);
        chosen.fill(kBlack);
        ImageModel model;
        model.chooseSample(chosen, k.setting);
        // The chosen bitmap is kept whole as SampleSource; only sampleBitmap is fitted.
        EXPECT_EQ(model.SampleSource, chosen);
        EXPECT_EQ(model.sampleBitmap.width(), k.sampleWidth) << k.width << "x" << k.height;
        EXPECT_EQ(model.sampleBitmap.height(), k.sampleHeight) << k.width << "x" << k.height;
        EXPECT_TRUE(model.sampleUsable());
    }
    ImageModel model;
    // Judging by its comment, a bitmap made only from a size has no ink, and the sample is then
    // not usable.
    model.chooseSample(Bitmap(100, 100), 0); // large and without ink
    EXPECT_FALSE(model.sampleUsable());
}
