/*
 * Tests how a phone's graphics tier is worked out and then applied. Processor, GPU and two memory
 * sizes each give a partial rank, their sum gives the device rank, and together they select LOW,
 * MIDDLE or HIGH, which in turn sets the quality level and the size the game renders at. The
 * processor frequency and the device rank are kept for the run, so a test prepares the phone
 * before the first read and opens another TestWorld when it needs a second phone. The threshold
 * table calls the tier rule directly with plain numbers and needs no world.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "game/services/FSystemSetting.h"
#include "game/services/HWInfo.h"
#include "game/services/Performance.h"
#include "platform/device/SimulatedDevice.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

class GraphicsTierTest : public ::testing::Test {
  protected:
    // Gives write access to the simulated phone of the fixture's own world. A change made after a
    // value was cached has no effect on that cached value, and some tests rely on this.
    platform::DeviceProfile& phone() { return platform::SimulatedDevice::Of(tw.world()).mutableProfile(); }

    // A phone every floor passes: 8 cores at 2.84 GHz (kHz, as the kernel writes it), 8 GB, a
    // recent Adreno. cpu 13566 + gpu 10800 + 8192 + 2048 = 34606.
    void MakeFastPhone() {
        // The total of 34606 lies well above the 22000 that HIGH asks for, so a test can spoil a
        // single value afterwards and know that this value alone lowered the tier.
        phone().graphicsDeviceName = "Adreno (TM) 750";
        phone().processorCount = 8;
        phone().hardware.cpuMaxFreq = "2841600";
        phone().systemMemorySize = 8192;
        phone().graphicsMemorySize = 2048;
    }

    // Ranks a name directly, without touching the device name or the rank kept for the run. The
    // fill rate used for unknown names still comes from the phone.
    int GpuRank(const std::string& name) {
        return Performance::defaultPerformance().estimateRankForRenderer(name);
    }

    engine::TestWorld tw;
};

TEST_F(GraphicsTierTest, GpuRanksFollowTheChipTablesOfEachFamily) {
    struct Case {
        const char* name;
        int rank;
    };
    // Several cores are weighted by 0.5 x n x (n + 3) / (n + 1). Two cores give 1.667, so 1355
    // becomes 2258; twelve give 6.923, so 16000 becomes 110769; one core gives 1, so a Mali name
    // without an MP suffix keeps the value of its row.
    const Case cases[] = {
        {"Adreno (TM) 640", 7800},       // exact row: 13000 x 3 / 5
        {"Adreno (TM) 618", 7800},       // no row: the first row at most 618 in table order is 616
        {"Adreno (TM) 750", 10800},      // newer than the newest: (15000 + 3000) x 3 / 5
        {"Adreno (TM) 100", 172},        // older than all: the last row, 287 x 3 / 5
        {"PowerVR Rogue GE8320", 9030},  // nothing after the version: one core
        {"PowerVR SGX 544MP2", 2258},    // two cores of 1300 + 55
        {"Mali-G76 MP12", 110769},       // 0.5769 x 12 x 16000
        {"Mali-T880 MP12", 41538},      {"Mali-G76", 16000},
        {"Vivante GC800 lp", 320},   // 325 - 10 and 35 - 30
        {"Vivante GC800 G+", 635},   // 325 + 250 and 35 + 25
        {"Vivante GC1000 T", 3000},  // 2800 + 200
        {"Vivante GC1000", 700},        {"NVIDIA Tegra 3", 1600},
        {"NVIDIA GeForce 16", 1720},    {"NVIDIA GeForce 12", 1271},
        {"NVIDIA GeForce 14", 0},  // 13 to 15 know nothing
    };
    for (const Case& c : cases) EXPECT_EQ(GpuRank(c.name), c.rank) << c.name;
}

TEST_F(GraphicsTierTest, AnUnknownGpuRanksByItsFillRateOrNotAtAll) {
    // The fill rate itself serves as the rank when the name belongs to no family. With -1 in its
    // place the result is 0 and an error line names the GPU.
    phone().graphicsPixelFillrate = 5000;
    EXPECT_EQ(GpuRank("Zircon X9"), 5000);

    phone().graphicsPixelFillrate = -1;
    tw.ExpectError("Unknown GPU:Zircon X9");
    EXPECT_EQ(GpuRank("Zircon X9"), 0);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "Unknown GPU:Zircon X9"));
}

TEST_F(GraphicsTierTest, AnUnknownGpuWithoutFillRateCountsAThousandAndMakesTheTierLow) {
    MakeFastPhone();
    phone().graphicsDeviceName = "Zircon X9";
    tw.ExpectError("Unknown GPU:");
    FSystemSetting::Init();
    // The estimate of 0 is replaced by 1000. The total would still be 13566 + 1000 + 8192 + 2048 =
    // 24806, above the limit for HIGH, so it is the GPU floor of 2000 that makes the tier LOW.
    EXPECT_EQ(Performance::defaultPerformance().randerRank, 1000);
    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::LOW);
}

TEST_F(GraphicsTierTest, AGeForceWithoutARowCountsAThousandAndMakesTheTierLow) {
    MakeFastPhone();
    // This name belongs to a known family whose table gives 0, so no error line is expected, yet
    // the rank ends at the same 1000.
    phone().graphicsDeviceName = "NVIDIA GeForce 14";
    FSystemSetting::Init();
    EXPECT_EQ(Performance::defaultPerformance().randerRank, 1000);
    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::LOW);
}

TEST_F(GraphicsTierTest, TheDeviceRankAddsMemoryProcessorAndGpu) {
    // The built-in phone: 8 cores at 1804800 / 1024 = 1762, 4096 MB, 1024 MB, Adreno 618.
    Performance& performance = Performance::defaultPerformance();
    // getRank fills the fields checked below, so it has to run first. The processor part is 11 / 9
    // x 0.5 x 8 x 1762 = 8614. The sum of 21534 is just short of 22000, which is why the built-in
    // phone counts as MIDDLE in other tests.
    EXPECT_EQ(performance.getRank(), 4096 + 1024 + 8614 + 7800);
    EXPECT_EQ(performance.cpuRank, 8614);
    EXPECT_EQ(performance.romRank, 4096);
    EXPECT_EQ(performance.graphicsMemoryRank, 1024);
    EXPECT_EQ(performance.randerRank, 7800);
    EXPECT_EQ(performance.deviceModel, "Generic Android M20");
}

TEST_F(GraphicsTierTest, MoreThanTwelveProcessorsCountAsTwelve) {
    phone().processorCount = 16;
    Performance::defaultPerformance().getRank();
    // 15 / 13 x 0.5 x 12 x 1762
    EXPECT_EQ(Performance::defaultPerformance().cpuRank, 12198);

    phone().processorCount = 0;
    // Zero processors count as one, whose weight is 1, leaving the bare frequency of 1762.
    // estimateRank is used because it works the sum out again, while getRank keeps its first
    // answer.
    EXPECT_EQ(Performance::defaultPerformance().estimateRank(), 4096 + 1024 + 1762 + 7800);
}

TEST_F(GraphicsTierTest, AFailedFrequencyReadingCountsAsAFastProcessor) {
    phone().hardware.cpuMaxFreq = "";  // the kernel file cannot be read: the Java call throws
    tw.ExpectError("FileNotFoundException");
    // Divided by 1024 the fallback is about 984960 per core, against 1762 on the built-in phone,
    // so an unreadable frequency passes the processor floors and leaves the decision to GPU and
    // memory.
    EXPECT_EQ(HWInfo::getCpuMaxFre(), 1008600000);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "cpuinfo_max_freq"));

    // Cached for the run: Java is not asked again.
    phone().hardware.cpuMaxFreq = "1804800";
    EXPECT_EQ(HWInfo::getCpuMaxFre(), 1008600000);
}

TEST_F(GraphicsTierTest, AFrequencyThatIsNotANumberFallsBackToo) {
    // Here the Java call succeeds and the parsing fails. The raw text is logged as well, so the
    // log shows what the phone answered.
    phone().hardware.cpuMaxFreq = "unknown";
    tw.ExpectError("not in a correct format");
    EXPECT_EQ(HWInfo::getCpuMaxFre(), 1008600000);
    EXPECT_TRUE(tw.log().Contains("getMaxCpuFreq:unknown"));
}

TEST_F(GraphicsTierTest, FrequencyTextIsReadAs64BitsAndKeptWithinTheIntRange) {
    struct Case {
        const char* text;
        // An empty optional means that the text holds no usable number. Zero is a valid reading
        // and must stay distinct from it.
        std::optional<int> value;
    };
    // Surrounding blanks and a plus sign are accepted; a minus sign, a decimal point and an empty
    // text are not. A number that fits in 64 bits but not in an int is held at INT_MAX, and the
    // first one past 64 bits, 18446744073709551616, is refused.
    const Case cases[] = {
        {"1804800", 1804800},
        {"1804800\n", 1804800},  // as the kernel file ends
        {" +42 ", 42},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"2841600000", INT_MAX},  // a phone answering in Hz above 2.1 GHz
        {"18446744073709551615", INT_MAX},
        {"18446744073709551616", std::nullopt},  // past 64 bits
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"1.8", std::nullopt},
    };
    // The quotes in the message make blanks and a trailing newline visible when a row fails.
    for (const Case& c : cases) EXPECT_EQ(HWInfo::ParseFrequency(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(GraphicsTierTest, AFrequencyAboveTheIntRangeStillMakesAFastPhone) {
    MakeFastPhone();
    phone().hardware.cpuMaxFreq = "2841600000";  // read into 32 bits it would turn negative
    FSystemSetting::Init();
    // Wrapped into 32 bits, 2841600000 would be -1453367296, and a negative processor rank would
    // put this phone in the LOW tier.
    EXPECT_EQ(HWInfo::getCpuMaxFre(), INT_MAX);
    EXPECT_GT(Performance::defaultPerformance().cpuRank, 5000);
    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::HIGH);
}

TEST(GraphicsTierLevels, RanksGiveTheTierAtEachThreshold) {
    struct Case {
        const char* gpu;
        int cpu, gpuRank, memory, total;
        EGraphicLevel level;
    };
    using L = EGraphicLevel;
    // The rows stand on both sides of each limit. LOW follows from a total of 7500 or less, memory
    // below 1024, a processor rank below 3000 or a GPU rank below 2000. HIGH needs a total of
    // 22000, memory of 1500, processor 5000 and GPU 4000 together. The total is an argument of its
    // own here and need not be the sum of the other columns. The named old GPUs are LOW whatever
    // the numbers say.
    const Case cases[] = {
        {"Adreno (TM) 640", 5000, 4000, 1500, 7500, L::LOW},
        {"Adreno (TM) 640", 5000, 4000, 1500, 7501, L::MIDDLE},
        {"Adreno (TM) 640", 5000, 4000, 1500, 21999, L::MIDDLE},
        {"Adreno (TM) 640", 5000, 4000, 1500, 22000, L::HIGH},
        {"Adreno (TM) 640", 9000, 9000, 1023, 40000, L::LOW},
        {"Adreno (TM) 640", 9000, 9000, 1024, 40000, L::MIDDLE},
        {"Adreno (TM) 640", 9000, 9000, 1499, 40000, L::MIDDLE},
        {"Adreno (TM) 640", 2999, 9000, 4096, 40000, L::LOW},
        {"Adreno (TM) 640", 3000, 9000, 4096, 40000, L::MIDDLE},
        {"Adreno (TM) 640", 4999, 9000, 4096, 40000, L::MIDDLE},
        {"Adreno (TM) 640", 9000, 1999, 4096, 40000, L::LOW},
        {"Adreno (TM) 640", 9000, 2000, 4096, 40000, L::MIDDLE},
        {"Adreno (TM) 640", 9000, 3999, 4096, 40000, L::MIDDLE},
        {"PowerVR SGX 540", 90000, 90000, 8192, 200000, L::LOW},
        {"Imagination PowerVR SGX531", 90000, 90000, 8192, 200000, L::LOW},
        {"PowerVR SGX 531", 90000, 90000, 8192, 200000, L::LOW},
        {"Immersion.16", 90000, 90000, 8192, 200000, L::LOW},
        {"powervr sgx 540", 90000, 90000, 8192, 200000, L::HIGH},  // the names match as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSystemSetting::LevelForRanks(c.gpu, c.cpu, c.gpuRank, c.memory, c.total), c.level)
            << c.gpu << " cpu " << c.cpu << " gpu " << c.gpuRank << " memory " << c.memory << " total "
            << c.total;
}

TEST_F(GraphicsTierTest, MemoryDecidesBetweenLowAndMiddleOnAnOtherwiseFastPhone) {
    MakeFastPhone();
    // One MB below the floor. The total is still 27437, enough for HIGH, so memory alone decides.
    phone().systemMemorySize = 1023;
    FSystemSetting::Init();
    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::LOW);

    engine::TestWorld next;  // the next run of the app, on a phone with one more MB
    platform::DeviceProfile& p = platform::SimulatedDevice::Of(next.world()).mutableProfile();
    // Copies the whole profile from the first world, so that the two phones differ in nothing but
    // the memory size set next.
    p = phone();
    p.systemMemorySize = 1024;
    FSystemSetting::Init();
    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::MIDDLE);
}

TEST_F(GraphicsTierTest, TheTierIsInvalidUntilInit) {
    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::INVALID);
    // Before Init the calculation gives INVALID too and does not work out a tier early.
    EXPECT_EQ(FSystemSetting::CalcGraphicLevel(), EGraphicLevel::INVALID);
    EXPECT_FALSE(FSystemSetting::isInited.get());
    FSystemSetting::Init();
    EXPECT_TRUE(FSystemSetting::isInited.get());
    EXPECT_NE(FSystemSetting::GetGraphicLevel(), EGraphicLevel::INVALID);
}

TEST_F(GraphicsTierTest, EachTierSelectsItsQualityLevelAndResolution) {
    struct Case {
        const char* what;
        int memory;
        const char* gpu;
        int displayWidth, displayHeight;
        EGraphicLevel level;
        // LOW and MIDDLE both render at 0.6 of the display, 1080 x 2340 becoming 648 x 1404, and
        // HIGH keeps the full size. The size alone therefore cannot tell LOW from MIDDLE; the tier
        // and the quality level do.
        int width, height;  // what the game renders at
    };
    const Case cases[] = {
        {"low", 1023, "Adreno (TM) 750", 1080, 2340, EGraphicLevel::LOW, 648, 1404},
        {"middle", 1024, "Adreno (TM) 750", 1080, 2340, EGraphicLevel::MIDDLE, 648, 1404},
        {"high", 8192, "Adreno (TM) 750", 1080, 2340, EGraphicLevel::HIGH, 1080, 2340},
        {"low 720p", 1023, "Adreno (TM) 750", 720, 1600, EGraphicLevel::LOW, 432, 960},
        {"middle 720p", 1024, "Adreno (TM) 750", 720, 1600, EGraphicLevel::MIDDLE, 432, 960},
        {"high 720p", 8192, "Adreno (TM) 750", 720, 1600, EGraphicLevel::HIGH, 720, 1600},
    };
    for (const Case& c : cases) {
        // The profile goes in through the options so that the world starts with this display,
        // instead of having it changed under a screen that is already set up.
        engine::TestWorldOptions options;
        platform::DeviceProfile& p = options.device;
        p.graphicsDeviceName = c.gpu;
        p.hardware.cpuMaxFreq = "2841600";
        p.systemMemorySize = c.memory;
        p.graphicsMemorySize = 2048;
        p.screen.width = c.displayWidth;
        p.screen.height = c.displayHeight;
        p.screen.safeArea = {0, 0, float(c.displayWidth), float(c.displayHeight)};
        engine::TestWorld run(options);

        FSystemSetting::Init();

        EXPECT_EQ(FSystemSetting::GetGraphicLevel(), c.level) << c.what;
        EXPECT_EQ(FSystemSetting::CalcGraphicLevel(), c.level) << c.what;
        // The tier's enum value is used directly as the quality level index, so reordering either
        // of them breaks this match.
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), static_cast<int>(c.level)) << c.what;
        EXPECT_EQ(engine::Screen::width(), c.width) << c.what;
        EXPECT_EQ(engine::Screen::height(), c.height) << c.what;
        const bool reduced = c.width != c.displayWidth;
        EXPECT_EQ(run.log().Contains("SetResolution1:True"), reduced) << c.what;
        EXPECT_TRUE(run.log().Contains("CalculateRankLevel:")) << c.what;
    }
}

TEST_F(GraphicsTierTest, ASecondStartOfTheMainSceneDoesNotShrinkTheScreenAgain) {
    FSystemSetting::Init();
    ASSERT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::MIDDLE);
    ASSERT_EQ(engine::Screen::width(), 648);

    // The rank is kept for the run, so a changed answer does not move the tier either.
    phone().systemMemorySize = 512;
    // SetResolution is a switch: a second call would undo the reduction and take this model to a
    // width of 864. Repeated calls of Init must therefore not reach it, and one recorded change is
    // the proof.
    FSystemSetting::Init();
    FSystemSetting::Init();

    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::MIDDLE);
    EXPECT_EQ(engine::Screen::width(), 648);
    EXPECT_EQ(engine::Screen::height(), 1404);
    EXPECT_EQ(engine::Screen::resolutionChanges().size(), 1u);
    EXPECT_EQ(FSystemSetting::defaultRes.get(), (engine::Resolution{1080, 2340, 60}));
}

TEST_F(GraphicsTierTest, TheDisplaySizeIsRecordedByTheFirstInitOnly) {
    FSystemSetting::Init();
    // A display that later reports the size it renders at must not become the new base.
    platform::DeviceProfile smaller = phone();
    smaller.screen.width = 648;
    smaller.screen.height = 1404;
    platform::SimulatedDevice::Of(tw.world()).SetProfile(smaller);
    // Confirms that the new profile is really what the display reports; otherwise the last check
    // would hold without testing anything.
    ASSERT_EQ(engine::Screen::currentResolution().width, 648);
    FSystemSetting::Init();
    EXPECT_EQ(FSystemSetting::defaultRes.get(), (engine::Resolution{1080, 2340, 60}));
}

TEST_F(GraphicsTierTest, SetResolutionSwitchesBackToTheDisplayOnAnIPhoneAndTo08Elsewhere) {
    struct Case {
        const char* model;
        int width;
    };
    const Case cases[] = {{"iPhone12,1", 1080}, {"Generic Android M20", 864}};
    for (const Case& c : cases) {
        engine::TestWorld run;
        platform::SimulatedDevice::Of(run.world()).mutableProfile().deviceModel = c.model;
        // Init is not run here, so the base size that SetResolution scales from has to be filled
        // in by hand.
        FSystemSetting::defaultRes = engine::Screen::currentResolution();
        FSystemSetting::SetResolution();
        EXPECT_EQ(engine::Screen::width(), 648) << c.model;
        // The first call took 1080 x 0.6 = 648. The second clears the flag and scales from the
        // base again, giving 1080 on the iPhone and 1080 x 0.8 = 864 on the other phone.
        FSystemSetting::SetResolution();
        EXPECT_FALSE(FSystemSetting::isResolutionChanged.get());
        EXPECT_EQ(engine::Screen::width(), c.width) << c.model;
    }
}

TEST_F(GraphicsTierTest, HighAndInvalidLeaveTheResolutionAlone) {
    // Setting the flag directly avoids a real Init, which on the built-in phone would reduce the
    // resolution and leave a change in the list checked below.
    FSystemSetting::isInited = true;
    FSystemSetting::SetMiscGrapicLevel(EGraphicLevel::HIGH);
    FSystemSetting::SetMiscGrapicLevel(EGraphicLevel::INVALID);
    EXPECT_TRUE(engine::Screen::resolutionChanges().empty());
}

TEST_F(GraphicsTierTest, TheGmPanelCanForceTheLowTier) {
    FSystemSetting::Init();
    FSystemSetting::SetEGraphicLevel(EGraphicLevel::LOW);
    EXPECT_TRUE(FSystemSetting::IsLowLevelMachine());
    EXPECT_FALSE(FSystemSetting::IsMiddleLevelMachine());
    // Forcing a tier replaces the stored one, but the calculation still goes by the ranks and
    // answers MIDDLE for this phone.
    EXPECT_EQ(FSystemSetting::CalcGraphicLevel(), EGraphicLevel::MIDDLE);
}

}  // namespace
}  // namespace zandrove
