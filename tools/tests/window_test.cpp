/*
 * Drives the two Qt windows through their own fields and buttons and checks the messages they give
 * and the scene files they write. WindowTest makes the shared application before a derived fixture
 * builds its window, and its recorder collects in messages_ what the window hands to its message
 * sink. Each test has a new window and list, but within one test the messages add up unless they
 * are cleared. The expected line counts follow the scene format: a header line, a line for each
 * colour group or texture, then one line for each cell or sample.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "tool_test_support.h"
#include "tools/sound/sound_generate.h"
#include "tools/sound/sound_window.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/voxel_generate.h"
#include "tools/voxel/voxel_window.h"

namespace gen {
namespace {

// One application for the whole test program, drawing off screen.
void ensureApp() {
    // Built on the first call and kept until the program ends: Qt allows one application object at
    // a time, and no widget can be made without it.
    static QApplication* app = [] {
        // A platform named in the environment is kept. The variable has to be set before the
        // QApplication is constructed, which is when Qt reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static and not locals of the lambda.
        static int argc = 1;
        static char name[] = "tools_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Each field has the label that names it.
void expectLabels(const QWidget& window,
                  const std::vector<std::pair<const QWidget*, QString>>& fields) {
    for (const auto& [field, text] : fields) {
        // Stays empty when no label has the field as its buddy, so a missing label fails the
        // comparison just as a wrong text does.
        QString label;
        for (const QLabel* l : window.findChildren<QLabel*>())
            if (l->buddy() == field) label = l->text();
        EXPECT_EQ(label, text) << field->objectName().toStdString();
    }
}

class WindowTest : public test::ScratchTest {
protected:
    // In the constructor and not in SetUp, because the windows are members of the derived fixtures
    // and are built before SetUp runs.
    WindowTest() { ensureApp(); }
    MessageSink recorder() {
        // The list belongs to the base class, so it outlives the window that holds this sink.
        return [this](const QString& text) { messages_.push_back(text.toStdString()); };
    }
    std::vector<std::string> messages_;
};

// Starts with a window ready to generate: a 2 x 1 bitmap of greys 0 and 255 as the source and
// out.3ds as the destination. A test then changes the fields it is about.
class VoxelWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w_.setMessageSink(recorder());
        w_.show();
        // A widget has the focus only within the active window, so the focus check below needs the
        // window shown and activated.
        QApplication::setActiveWindow(&w_);
        w_.Edit1->setText(QString::fromStdString(
            test::writeGreyBitmap(path("two.bmp"), 2, 1, [](int x, int) { return x * 255; })));
        w_.Edit2->setText(QString::fromStdString(path("out.3ds")));
    }
    VoxelWindow w_;
};

TEST_F(VoxelWindowTest, CaptionFieldsAndDefaults) {
    EXPECT_EQ(w_.windowTitle(), "Voxel Generator");
    expectLabels(w_, {{w_.Edit1, "Source Bitmap:"},
                      {w_.Edit2, "Destination:"},
                      {w_.Edit3, "Magnitude:"},
                      {w_.SpinEdit1, "Levels:"}});
    EXPECT_EQ(w_.Button1->text(), "Browse...");
    EXPECT_TRUE(w_.SpeedButton1->text().isEmpty());
    EXPECT_FALSE(w_.SpeedButton1->icon().isNull());
    // SetUp has already filled fields of w_, so the defaults are read from a second window.
    VoxelWindow fresh;
    EXPECT_EQ(fresh.Edit1->text(), "");
    EXPECT_EQ(fresh.Edit2->text(), "");
    EXPECT_EQ(fresh.Edit3->text(), "0.4");
    EXPECT_EQ(fresh.SpinEdit1->value(), 4);
    EXPECT_EQ(fresh.SpinEdit1->minimum(), 0);
    EXPECT_EQ(fresh.SpinEdit1->maximum(), 10);
}

TEST_F(VoxelWindowTest, MagnitudeThatIsNoNumberMovesTheFocusToEdit3) {
    w_.Edit3->setText("0,4");
    // The focus starts on the button, so finding it on Edit3 afterwards shows that the refusal
    // moved it.
    w_.SpeedButton1->setFocus();
    w_.SpeedButton1->click();
    EXPECT_EQ(messages_, std::vector<std::string>{"Please, here should be a number!"});
    EXPECT_TRUE(w_.Edit3->hasFocus());
    EXPECT_FALSE(std::filesystem::exists(path("out.3ds")));
}

// The cases share one window. Picture and levels are set for each case, but the destination is not
// put back, so the case that empties it has to come last.
TEST_F(VoxelWindowTest, RefusalsShowTheirMessagesAndWriteNothing) {
    struct Case {
        const char* picture;
        int levels;
        const char* destination;  // null: the default one
        std::string message;
    } cases[] = {
        {"big.bmp", 4, nullptr, kBitmapTooLarge},
        {"cut.jpg", 4, nullptr,
         "Cannot read the picture '" + path("cut.jpg") + "': its data is damaged: "},
        {"two.bmp", 0, nullptr, "Levels must be a whole number from 1 to 10, not 0"},
        {"two.bmp", 4, "", kNoDestination},
    };
    // 101 x 100 is 10100 pixels, just above the limit of 10000.
    test::writeGreyBitmap(path("big.bmp"), 101, 100, [](int, int) { return 0; });
    // 100 x 100 is exactly 10000 pixels, so the size is accepted and the damage is what gets
    // refused. The saved file must be longer than 1500 bytes for the resize to cut it.
    QImage photo(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) photo.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    ASSERT_TRUE(photo.save(QString::fromStdString(path("cut.jpg")), "JPEG"));
    std::filesystem::resize_file(path("cut.jpg"), 1500);
    for (const Case& c : cases) {
        messages_.clear();
        w_.Edit1->setText(QString::fromStdString(path(c.picture)));
        // The spin box goes down to 0, so the value 0 is not clamped to 1 and its refusal can be
        // reached.
        w_.SpinEdit1->setValue(c.levels);
        if (c.destination) w_.Edit2->setText(c.destination);
        w_.SpeedButton1->click();
        // Stops the test here if there is no message, since the next line reads the first one.
        ASSERT_EQ(messages_.size(), 1u) << c.message;
        // Compared as a prefix, because the message for the cut JPEG goes on with the decoder's
        // reason.
        EXPECT_EQ(messages_[0].substr(0, c.message.size()), c.message);
        EXPECT_FALSE(std::filesystem::exists(path("out.3ds"))) << c.message;
    }
}

// The Fit box: unchecked, a larger picture is refused as ever; checked, it
// is fitted into 10000 cells. The file dialog offers every picture type.
TEST_F(VoxelWindowTest, FitBoxFitsALargerPicture) {
    EXPECT_EQ(w_.CheckBox1->text(), "Fit a larger picture to 10000 cells");
    EXPECT_FALSE(w_.CheckBox1->isChecked());
    // 20000 pixels, twice the limit. Fitting shortens the long side until the cells are few
    // enough: 141 x 71 is 10011, still too many, and 140 x 70 is 9800.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(qRgb(90, 90, 90));
    ASSERT_TRUE(wide.save(QString::fromStdString(path("wide.png")), "PNG"));
    w_.Edit1->setText(QString::fromStdString(path("wide.png")));
    w_.SpeedButton1->click();
    EXPECT_EQ(messages_, std::vector<std::string>{kBitmapTooLarge});
    EXPECT_FALSE(std::filesystem::exists(path("out.3ds")));
    w_.CheckBox1->click();
    w_.SpeedButton1->click();
    EXPECT_EQ(messages_, (std::vector<std::string>{
                             kBitmapTooLarge, "Wrote " + path("out.3ds") +
                                                  ", a relief of 9800 cells.\nFitted the picture "
                                                  "of 200 x 100 pixels to 140 x 70 cells."}));
    // The picture has a single grey, so all cells share one group: a header line, one group line
    // and 9800 cell lines.
    EXPECT_EQ(test::crlfLines(test::readFile(path("out.3ds"))).size(), 1 + 1 + 140 * 70u);
    for (const char* pattern : {"*.png", "*.jpg", "*.gif", "*.bmp"})
        EXPECT_TRUE(pictureFilter().startsWith("Pictures (") && pictureFilter().contains(pattern))
            << pattern;
}

// After a success the window says where the scene went, as a full name,
// and how many cells it holds.
TEST_F(VoxelWindowTest, RelativeDestinationLandsInTheParentOfTheCurrentFolder) {
    std::filesystem::create_directory(path("run"));
    // The parent of this current folder is the scratch folder itself, so the scene is expected
    // there and not inside run.
    QDir::setCurrent(QString::fromStdString(path("run")));
    w_.Edit2->setText("relief.3ds");
    w_.SpeedButton1->click();
    EXPECT_EQ(messages_,
              std::vector<std::string>{"Wrote " + path("relief.3ds") + ", a relief of 2 cells."});
    // The two cells fall into different groups: the header, then a group line and a cell line for
    // each.
    EXPECT_EQ(test::crlfLines(test::readFile(path("relief.3ds"))).size(), 5u);
    w_.Edit1->setText(QString::fromStdString(
        test::writeGreyBitmap(path("one.bmp"), 1, 1, [](int, int) { return 9; })));
    w_.SpeedButton1->click();
    // The first run's message is still in the list, so the newest is taken from its end.
    EXPECT_EQ(messages_.back(), "Wrote " + path("relief.3ds") + ", a relief of 1 cell.");
}

// SetUp does not show this window, and a child of an unshown window is not visible whatever its
// own state. The tests therefore ask isHidden of the bar and its label.
class SoundWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w_.setMessageSink(recorder());
        w_.Edit1->setText(QString::fromStdString(path("out.3ds")));
    }
    QString sound(size_t samples) {
        // Two bytes of 1 make the 16-bit sample 257 in either byte order, so the file holds the
        // given number of equal samples.
        test::writeFile(path("in.raw"), std::string(samples * 2, '\x01'));
        return QString::fromStdString(path("in.raw"));
    }
    SoundWindow w_;
};

TEST_F(SoundWindowTest, CaptionFieldsAndDefaults) {
    EXPECT_EQ(w_.windowTitle(), "Wave-to-3DS processor");
    expectLabels(w_, {{w_.Edit1, "Output File:"},
                      {w_.Edit2, "Thickness:"},
                      {w_.Edit3, "Vertical Scale:"},
                      {w_.Edit4, "Start (seconds):"},
                      {w_.Edit5, "Length (seconds):"}});
    EXPECT_EQ(w_.Label3->text(), "Progress:");
    EXPECT_EQ(w_.Button1->text(), "Browse");
    bool inputLabel = false;
    for (const QLabel* l : w_.findChildren<QLabel*>()) inputLabel |= l->text() == "Input file: ";
    EXPECT_TRUE(inputLabel);
    SoundWindow fresh;
    EXPECT_EQ(fresh.Edit1->text(), "");
    EXPECT_EQ(fresh.Edit2->text(), "5");
    EXPECT_EQ(fresh.Edit3->text(), "100");
    EXPECT_EQ(fresh.Edit4->text(), "0");
    EXPECT_EQ(fresh.Edit5->text(), "");
    EXPECT_TRUE(fresh.ProgressBar1->isHidden());
    EXPECT_TRUE(fresh.Label3->isHidden());
    EXPECT_EQ(fresh.ProgressBar1->minimum(), 0);
    EXPECT_EQ(fresh.ProgressBar1->maximum(), 100);
}

TEST_F(SoundWindowTest, GenerationShowsTheProgressAndLeavesItAtItsLastPosition) {
    w_.generate(sound(40));
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(w_.ProgressBar1->isHidden());
    EXPECT_FALSE(w_.Label3->isHidden());
    // 32 * 100 / 40 is 80, and the end of the run does not move the bar on to 100.
    EXPECT_EQ(w_.ProgressBar1->value(), 80);  // sample 32 of 40
    EXPECT_EQ(test::crlfLines(test::readFile(path("out.3ds"))).size(), 42u);
}

// A new run starts the bar again: a refused one does not show the last
// run's 100 %.
TEST_F(SoundWindowTest, ANewRunStartsTheBarAgain) {
    // More samples than the 10000 that are used, so this run succeeds with a note. That note is
    // messages_[0] and the refusal below is messages_[1].
    w_.generate(sound(10050));
    EXPECT_EQ(w_.ProgressBar1->value(), 100);
    test::writeFile(path("empty.wav"), "");
    w_.generate(QString::fromStdString(path("empty.wav")));
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].rfind("Cannot read the sound file '" + path("empty.wav") + "'", 0), 0u)
        << messages_[1];
    EXPECT_EQ(w_.ProgressBar1->value(), 0);
    EXPECT_FALSE(w_.ProgressBar1->isHidden());
}

// The window writes the ribbon's texture beside the scene as the command
// line does, and says so when what is there cannot be read.
TEST_F(SoundWindowTest, WritesTheRibbonsTextureBesideTheScene) {
    w_.generate(sound(3));
    // The text after << is evaluated only on failure, so an empty list is not indexed here.
    EXPECT_TRUE(messages_.empty()) << messages_[0];
    EXPECT_EQ(test::readFile(path("bluer.bmp")),
              test::readFile(std::string(KV_SOURCE_DIR) + "/examples/bluer.bmp"));
    std::filesystem::create_directory(path("folder"));
    // A directory under the texture's name exists but cannot be read as a file, whatever the
    // user's permissions are.
    std::filesystem::create_directory(path("folder/bluer.bmp"));
    w_.Edit1->setText(QString::fromStdString(path("folder/out.3ds")));
    w_.generate(sound(3));
    EXPECT_EQ(messages_,
              std::vector<std::string>{"The ribbon's texture '" + path("folder/bluer.bmp") +
                                       "' is there but cannot be read (Is a "
                                       "directory); it was left as it is."});
    EXPECT_TRUE(std::filesystem::is_directory(path("folder/bluer.bmp")));
}

TEST_F(SoundWindowTest, BadIntegersAndEmptyOutputAreRefused) {
    w_.Edit2->setText("thick");
    w_.generate(sound(3));
    // Put back to a valid value, so that the next refusal comes from Edit3.
    w_.Edit2->setText("5");
    w_.Edit3->setText("1e2");
    w_.generate(sound(3));
    w_.Edit1->clear();
    w_.Button1->click();  // refused before the file dialog opens
    EXPECT_EQ(messages_,
              (std::vector<std::string>{"'thick' is not a valid integer value",
                                        "'1e2' is not a valid integer value", kNoOutputFile}));
    EXPECT_FALSE(std::filesystem::exists(path("out.3ds")));
}

// Start and Length pick the part of a sound file; the file dialog offers
// the sound files with a header beside the raw ones.
TEST_F(SoundWindowTest, StartAndLengthPickThePartOfASoundFile) {
    std::vector<int16_t> ramp(3000);
    // From sample 1024 on, 32 * i no longer fits 16 bits, but the part picked below, samples 500
    // to 749, ends at 23968.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(32 * i);
    test::writeSoundFile16(path("ramp.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 1000, ramp);
    w_.Edit4->setText("0.5");
    w_.Edit5->setText(" 0.25 ");
    w_.generate(QString::fromStdString(path("ramp.flac")));
    EXPECT_TRUE(messages_.empty()) << messages_[0];
    const auto lines = test::crlfLines(test::readFile(path("out.3ds")));
    // 0.25 seconds at 1000 samples a second is 250 samples, and two lines stand before them. The
    // blanks typed around 0.25 are accepted.
    ASSERT_EQ(lines.size(), 252u);
    // The first ribbon piece, lines[2], rises from height 0 to the first sample, so that sample's
    // height opens lines[3]. At the default scale of 100, 16000 becomes 50.00.
    EXPECT_EQ(lines[3].substr(0, 11), "-124 50.00 ");  // sample 500 is 16000
    w_.Edit4->setText("three");
    w_.generate(QString::fromStdString(path("ramp.flac")));
    EXPECT_EQ(messages_, std::vector<std::string>{
                             "The Start must be a number of seconds, 0 or more, not 'three'."});
    for (const char* pattern : {"*.raw", "*.wav", "*.flac", "*.ogg", "*.aiff"})
        EXPECT_TRUE(soundFilter().startsWith("Sound files (") && soundFilter().contains(pattern))
            << pattern;
    EXPECT_TRUE(soundFilter().contains("Raw sound files (*.raw)"));
}

TEST_F(SoundWindowTest, LongSoundIsCutWithANote) {
    w_.generate(sound(10050));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("the first 10000"), std::string::npos) << messages_[0];
    // The header and texture lines plus 10000 samples; the last 50 are dropped.
    EXPECT_EQ(test::crlfLines(test::readFile(path("out.3ds"))).size(), 10002u);
}

}  // namespace
}  // namespace gen
