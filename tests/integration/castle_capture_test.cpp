// Pictures and GIFs of the castle through the screenshot panel, on test doubles of the phone
// services: a gallery in a folder of the test's own, a permission the test grants or refuses,
// a share sheet that records what it was asked to show. The files are read back with
// libjpeg-turbo and giflib.

#include <gif_lib.h>
#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <semaphore>
#include <set>
#include <string>
#include <vector>

#include "MergeFixture.h"
#include "customization/EditSceneManager.h"
#include "customization/PNGUploader.h"
#include "customization/Record.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Button.h"
#include "platform/Gallery.h"
#include "platform/GifRecorder.h"
#include "platform/Permissions.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Takes pictures and GIFs through the castle's own buttons and checks the files that come out.
// Arrancar builds an engine, installs the doubles and the GIF recorder on it and only then loads
// the castle, so the scene finds them from its first frame. Pictures go from the panel to a
// working file and from there to the album folder or the share sheet. GIFs are encoded on a worker
// thread, which a test can hold back frame by frame with two semaphores. Flags such as concede and
// pausarGif must therefore be set before Arrancar.
constexpr const char* kPermiso = RuntimePermissions::kWriteExternalStorage;

// A size of 0 × 0 stands for a file that could not be read, which no expected size equals.
struct Tamano {
    int w = 0, h = 0;
    bool operator==(const Tamano&) const = default;
};

// Decodes the whole picture and not just its header, so a file with a good header but broken image
// data also reports 0 × 0.
Tamano TamanoJpeg(const fs::path& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path.string());
    Tamano t;
    if (bytes.empty()) return t;
    tjhandle tj = tjInitDecompress();
    int sub = 0, space = 0;
    std::vector<uint8_t> rgb;
    if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &t.w, &t.h, &sub, &space) == 0) {
        // The cast comes first so that the product is computed in size_t. A 1080 × 1632 picture
        // needs 5,287,680 bytes, three for each pixel.
        rgb.resize(static_cast<size_t>(t.w) * t.h * 3);
        if (tjDecompress2(tj, bytes.data(), bytes.size(), rgb.data(), t.w, 0, t.h, TJPF_RGB, 0))
            t = {};
    }
    tjDestroy(tj);
    return t;
}

struct LecturaGif {
    int w = 0, h = 0, cuadros = 0;
};

// All fields stay zero when the file cannot be opened or read through. The image count is taken
// only after the slurp, which reads every frame.
LecturaGif LeerGif(const fs::path& path) {
    LecturaGif g;
    int error = 0;
    GifFileType* f = DGifOpenFileName(path.c_str(), &error);
    if (!f) return g;
    if (DGifSlurp(f) == GIF_OK) g = {f->SWidth, f->SHeight, f->ImageCount};
    DGifCloseFile(f, &error);
    return g;
}

class CaptureTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        fotos = fs::path(dataDir) / "pictures";
    }
    void TearDown() override {
        // The release comes before the base teardown, while the semaphore still exists. The amount
        // has to stay within the semaphore's maximum of 1 << 20, which is 1,048,576.
        gate.release(100000);  // a worker the test still holds may finish
        MergeTest::TearDown();
    }
    // Starts the castle on the doubles.
    void Arrancar() {
        MakeEngine();
        // The engine takes ownership of each double and the fixture keeps a plain pointer to it.
        // Reiniciar replaces the engine, so a pointer copied before it must not be used
        // afterwards.
        permisos = &static_cast<TestPermissions&>(
            RuntimePermissions::Install(*engine, std::make_unique<TestPermissions>(concede)));
        galeria = &static_cast<TestGallery&>(
            Gallery::Install(*engine, std::make_unique<TestGallery>(fotos.string(), concede)));
        share = &static_cast<TestShareSheet&>(
            ShareSheet::Install(*engine, std::make_unique<TestShareSheet>()));
        GifSettings s;
        // The same folder that Album lists, so saved pictures and GIFs are found in one place.
        s.folder = (fotos / "Quillmoor").string();
        recorder = &GifRecorder::Install(*engine, std::make_unique<GifRecorder>(s));
        if (pausarGif)
            recorder->beforeEachFrame = [this] {
                waiting.release();
                gate.acquire();
            };
        if (tutorialVisto) datos().noMostrarTutorial();
        engine->LoadSceneNow(1);
        Frames(1);
    }
    void Reiniciar() {
        Quit();
        Arrancar();
    }
    void AbrirPanel() {
        // MenuButton toggles the menu, so tapping it while the menu is open would close it and
        // hide the screenshot button.
        if (!Activo("ExtraMenuPanel")) {
            Tocar("MenuButton");
            Seconds(0.3);
        }
        Tocar("ScreenshotButton");
        Seconds(0.5);
    }
    void Foto() {
        AbrirPanel();
        Tocar("TakePictureButton");
        Seconds(0.3);
    }
    void Guardar() {
        Tocar("SavePictureButton");
        Seconds(0.5);
    }
    std::vector<std::string> Album() {
        std::vector<std::string> nombres;
        std::error_code ec;
        // With the error code a missing folder gives an empty list instead of an exception, which
        // the refused-permission test relies on.
        for (const auto& e : fs::directory_iterator(fotos / "Quillmoor", ec))
            nombres.push_back(e.path().filename().string());
        // Directory order is unspecified, hence the sort. It goes by text, so the expected lists
        // hold in number order only up to _9.
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
    // The GIF button, pressed in the panel.
    void PulsarGif() {
        // Invokes the click directly, so it also works when the panel is closed or something
        // covers the button.
        engine->Find("GifButton", true)->GetComponent<Button>()->onClick().Invoke();
    }
    std::string TextoGif() { return TextoDe("GifMessage/GifText"); }
    Record& record() { return *engine->FindComponent<Record>(); }

    bool concede = true;
    bool pausarGif = false;
    fs::path fotos;
    TestPermissions* permisos = nullptr;
    TestGallery* galeria = nullptr;
    TestShareSheet* share = nullptr;
    GifRecorder* recorder = nullptr;
    // Starts at zero, so the worker stops before its very first frame; each release lets exactly
    // one through.
    std::counting_semaphore<1 << 20> gate{0};
    std::counting_semaphore<1 << 20> waiting{0};  // the worker has reached its next frame
};

TEST_F(CaptureTest, SavedPicturesAreNumberedFromZeroAlsoAcrossRestarts) {
    Arrancar();
    EXPECT_EQ(permisos->requests, std::vector<std::string>{kPermiso}) << "asked for at start";
    Foto();
    EXPECT_TRUE(Activo("screenshotContent")) << "the preview opens with the picture";
    const Image* vista = ui().ScreenShot();
    ASSERT_TRUE(vista && vista->sprite() && vista->sprite()->valid());
    // The band ends at 192 + 1632 = 1824 of 1920 rows, so the top 96 rows are left out as well.
    EXPECT_EQ(vista->sprite()->height, 1632);
    // The working file: the band of a 1080 × 1920 screen that starts 192 pixels above its
    // bottom and is 1632 high.
    EXPECT_EQ(TamanoJpeg(fs::path(dataDir) / "screenShot.JPG"), (Tamano{1080, 1632}));
    Guardar();
    EXPECT_FALSE(Activo("screenshotContent"));
    Foto();
    Guardar();
    EXPECT_EQ(Album(), (std::vector<std::string>{"screenShot_0.JPG", "screenShot_1.JPG"}));
    // The picture counter has to come from stored data here, since the engine that counted the
    // first two is gone.
    Reiniciar();
    Foto();
    Guardar();
    // Saved again from the same preview without a new capture: the next number, not _2_3.
    AbrirPanel();
    Guardar();
    EXPECT_EQ(Album(), (std::vector<std::string>{"screenShot_0.JPG", "screenShot_1.JPG",
                                                 "screenShot_2.JPG", "screenShot_3.JPG"}));
    for (const std::string& n : Album())
        EXPECT_EQ(TamanoJpeg(fotos / "Quillmoor" / n), (Tamano{1080, 1632})) << n;
    // The stored index is the next free number, so after _0 to _3 it is 4.
    EXPECT_EQ(datos().ObtenerIndiceFotos(), 4);
}

// The share of pixels of `a` and `b` that differ visibly.
double Distintos(const Picture& a, const Picture& b) {
    // Different sizes count as entirely different, which also keeps the loop from reading past the
    // end of the smaller picture.
    if (a.width != b.width || a.height != b.height) return 1;
    size_t n = 0;
    // Steps one pixel, three channels, at a time. For (100, 100, 100) against (124, 125, 100) the
    // red differs by 24 and does not count, the green by 25 and does. The break keeps a pixel from
    // being counted twice.
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.rgb[i + c] - b.rgb[i + c]) > 24) {
                ++n;
                break;
            }
    return static_cast<double>(n) / static_cast<double>(a.rgb.size() / 3);
}

TEST_F(CaptureTest, ThePictureIsTheCastleWithoutThePanelTheBackdropOrTheMenu) {
    Arrancar();
    AbrirPanel();
    RenderSystem& render = *RenderSystem::Of(*engine);
    const BandRows banda = CastleBand(1920);
    // Taken while the panel is open, as the counterexample: it must differ clearly from the bare
    // castle or the comparison below would prove little.
    const Picture conPanel = CaptureBand(render.Capture(*engine), banda.lowerEdge, banda.height);
    Tocar("TakePictureButton");
    Seconds(0.3);
    const Picture foto = engine->FindComponent<PNGUploader>()->ultimaImagen();
    Tocar("ScreenshotCloseButton");
    Seconds(0.5);
    // The menu may still be open behind the closed panel, and it has to go before the reference
    // picture is taken.
    if (Activo("ExtraMenuPanel")) {
        Tocar("MenuButton");
        Seconds(0.5);
    }
    ASSERT_FALSE(Activo("ExtraMenuPanel"));
    const Picture castillo = CaptureBand(render.Capture(*engine), banda.lowerEdge, banda.height);
    // The game runs on between the two captures, so they need not match exactly. Two percent of
    // the band is about 35,000 of its 1,762,560 pixels.
    EXPECT_LT(Distintos(foto, castillo), 0.02);
    EXPECT_GT(Distintos(conPanel, castillo), 0.3) << "the panel would show";
}

TEST_F(CaptureTest, TheEditorsCaptureLeavesTheSelectedSlotsHighlightOutAndPutsItBack) {
    Arrancar();
    ui().AbrirPanelEditScene();
    Seconds(0.5);
    EditSceneManager* editor = EditSceneManager::current();
    ASSERT_NE(editor, nullptr);
    SceneObject* boton = editor->GatoSeleccionado()->FindChild("btnSeleccionado");
    const Image* resaltado = boton->GetComponent<Image>();
    ASSERT_TRUE(resaltado->sprite() && *resaltado->sprite() == *editor->_imgSeleccionada);
    // What the picture must look like: the castle in editing, without the overlay or the
    // highlight; and the same with the highlight, to show the difference is seen.
    RenderSystem& render = *RenderSystem::Of(*engine);
    const BandRows banda = CastleBand(1920);
    // The overlay's content goes, the overlay stays (hiding it would end editing).
    SceneObject* panel = ui().editScenePanel.get();
    // Only the children showing now are remembered, so putting them back does not switch on any
    // that were hidden before.
    std::vector<SceneObject*> mostrados;
    for (int i = 0; i < panel->childCount(); ++i)
        if (panel->GetChild(i)->activeSelf()) mostrados.push_back(panel->GetChild(i));
    for (SceneObject* o : mostrados) o->SetActive(false);
    const Picture con = CaptureBand(render.Capture(*engine), banda.lowerEdge, banda.height);
    // The call is a toggle: this one removes the highlight and the second one, after the capture,
    // puts it back. They must stay paired, or the editor's own capture would start from the wrong
    // state.
    editor->quitarPonerImgGatoSeleccionado();
    const Picture sin = CaptureBand(render.Capture(*engine), banda.lowerEdge, banda.height);
    editor->quitarPonerImgGatoSeleccionado();
    for (SceneObject* o : mostrados) o->SetActive(true);
    Seconds(0.5);

    Tocar("EditorCaptureButton");
    Seconds(0.3);
    const Picture foto = engine->FindComponent<PNGUploader>()->ultimaImagen();
    // Asserted first because the next limit is a quarter of this difference and means nothing if
    // it is zero. If the highlight changes 0.004 of the pixels, the photo must lie within 0.001 of
    // the picture without it.
    ASSERT_GT(Distintos(con, sin), 0.001) << "the highlight shows in a picture";
    EXPECT_LT(Distintos(foto, sin), Distintos(con, sin) / 4);
    EXPECT_TRUE(*resaltado->sprite() == *editor->_imgSeleccionada) << "back after the picture";
    EXPECT_TRUE(Activo("EditScenePanel"));
    EXPECT_TRUE(Activo("EditorCaptureButton"));
    EXPECT_TRUE(Activo("screenshotContent"));
}

TEST_F(CaptureTest, ARefusedPermissionSavesNothingSaysSoAndStillAdvancesTheNumber) {
    concede = false;
    Arrancar();
    EXPECT_EQ(permisos->requests, std::vector<std::string>{kPermiso});
    Foto();
    EXPECT_GE(galeria->requests, 1) << "the gallery's permission is asked for at the capture";
    Guardar();
    EXPECT_TRUE(Album().empty());
    // Not even the parent folder is created when the permission is refused.
    EXPECT_FALSE(fs::exists(fotos));
    EXPECT_TRUE(Activo("ConfirmacionPanel"));
    EXPECT_EQ(TextoDe("ConfirmacionPanel/Texto"), PNGUploader::kSinPermiso);
    EXPECT_EQ(datos().ObtenerIndiceFotos(), 1);
}

TEST_F(CaptureTest, ShareShowsTheWorkingFileAndClosesThePanel) {
    Arrancar();
    Foto();
    Tocar("SharePictureButton");
    Seconds(0.5);
    ASSERT_EQ(share->shown.size(), 1u);
    const ShareRequest& r = share->shown[0];
    EXPECT_EQ(r.subject, "share");
    EXPECT_EQ(r.text, "My Quillmoor");
    // What is shared is the working file in the data folder; no copy in the album is needed first.
    EXPECT_EQ(r.file, dataDir + "/screenShot.JPG");
    EXPECT_EQ(r.title, "Quillmoor");
    EXPECT_TRUE(fs::exists(r.file));
    EXPECT_FALSE(Activo("screenshotContent"));
}

// Every distinct text the GIF label shows, frame by frame, until `fin` shows (the worker
// lets one frame through per game frame).
std::vector<std::string> Textos(CaptureTest& t, const std::function<std::string()>& texto,
                                const std::function<void()>& frame, const std::string& fin,
                                int limite) {
    // Starts with the text already showing, then adds one only when it differs from the last. The
    // limit ends the loop if the final text never comes, and the caller's checks on the list then
    // fail.
    std::vector<std::string> vistos{texto()};
    for (int i = 0; i < limite && vistos.back() != fin; ++i) {
        frame();
        if (texto() != vistos.back()) vistos.push_back(texto());
    }
    return vistos;
}

TEST_F(CaptureTest, TheGifButtonShowsTheMessageTheSecondsThePercentageThenTheSavedMessage) {
    pausarGif = true;
    // An offset of an hour and a half makes local time differ from UTC in both hours and minutes,
    // so a file named after the wrong clock is noticed.
    clock.SetLocalOffsetMinutes(90);
    Arrancar();
    AbrirPanel();
    const DateTime alPulsar = clock.LocalNow();
    PulsarGif();
    EXPECT_TRUE(recorder->recording());
    const std::vector<std::string> vistos = Textos(
        *this, [this] { return TextoGif(); },
        [this, liberados = 0]() mutable {
            // One frame of the file per game frame, handed over only once the worker waits
            // for it, so the label sees the percentage move however the threads are scheduled.
            if (recorder->saving() && liberados < 40) {
                waiting.acquire();
                gate.release();
                ++liberados;
            }
            Frames(1);
        },
        Record::kGuardado, 60 * 60);
    // One message, five seconds, at least one percentage and the final message make 8. The fixed
    // positions used below depend on this.
    ASSERT_GE(vistos.size(), 8u);
    EXPECT_EQ(vistos[0], Record::kProcesando);
    EXPECT_EQ(std::vector<std::string>(vistos.begin() + 1, vistos.begin() + 6),
              (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    const std::regex porcentaje(R"(\d+\.\d\d%)");
    double anterior = -1;
    for (size_t i = 6; i + 1 < vistos.size(); ++i) {
        ASSERT_TRUE(std::regex_match(vistos[i], porcentaje)) << vistos[i];
        // stod stops at the percent sign, so 12.50% reads as 12.5.
        EXPECT_GE(std::stod(vistos[i]), anterior);
        anterior = std::stod(vistos[i]);
    }
    // Taking away the first message, the five seconds and the final message, 7 in all, leaves the
    // number of different percentages seen.
    EXPECT_GE(vistos.size() - 7, 3u) << "the percentage moves while the game goes on";
    EXPECT_EQ(vistos.back(), Record::kGuardado);
    EXPECT_FALSE(recorder->recording()) << "paused once saved";

    std::set<std::string> nombres;
    // The name carries the time of the save, about four seconds after the press. Accepting 3 to 6
    // allows for a second boundary falling in between.
    for (int s = 3; s <= 6; ++s)
        nombres.insert(GifRecorder::GenerateFileName(alPulsar.AddSeconds(s)) + ".gif");
    const std::vector<std::string> album = Album();
    ASSERT_EQ(album.size(), 1u);
    EXPECT_TRUE(nombres.count(album[0])) << album[0] << " is not the local time of the save";
    const LecturaGif g = LeerGif(fotos / "Quillmoor" / album[0]);
    // A quarter of the 1080 × 1920 screen in each direction.
    EXPECT_EQ(g.w, 270);
    EXPECT_EQ(g.h, 480);
    EXPECT_EQ(g.cuadros, 40) << "4 seconds at 10 frames a second";
    Seconds(Record::kSegundosMensajeFinal + 0.1);
    EXPECT_FALSE(Activo("GifMessage"));
}

TEST_F(CaptureTest, PressesWhileRecordingOrSavingAreIgnored) {
    pausarGif = true;
    Arrancar();
    PulsarGif();
    Seconds(2);
    PulsarGif();
    Frames(1);
    // A press that started over would have put the label back to the beginning of the count.
    EXPECT_EQ(TextoGif(), "2") << "the count goes on";
    // Together with the two seconds before, this passes the four seconds of recording, so the
    // recorder has moved on to saving.
    Seconds(2.2);
    ASSERT_TRUE(recorder->saving());
    // The worker gets each frame only once it waits for it, so five frames in it has surely
    // reported a percentage, however the threads are scheduled.
    const auto unCuadro = [this] {
        waiting.acquire();
        gate.release();
        Frames(1);
    };
    for (int i = 0; i < 5; ++i) unCuadro();
    PulsarGif();
    Frames(1);
    EXPECT_FALSE(record().contando) << "no new count over the save";
    EXPECT_TRUE(std::regex_match(TextoGif(), std::regex(R"(\d+\.\d\d%)"))) << TextoGif();
    // The remaining 35 frames, which with the five above make the whole 40.
    for (int i = 5; i < 40; ++i) unCuadro();
    for (int i = 0; i < 100000 && recorder->saving(); ++i) Frames(1);  // the file's trailer
    // One more frame lets the label take up the result after the worker has finished.
    Frames(1);
    EXPECT_EQ(TextoGif(), Record::kGuardado);
    EXPECT_EQ(Album().size(), 1u);
    PulsarGif();
    EXPECT_TRUE(record().contando) << "free again once saved";
}

TEST_F(CaptureTest, AFailedGifSaveSaysSoInsteadOfLeavingThePercentage) {
    fs::create_directories(fotos);
    // A plain file takes the folder's name, so nothing can be created below it and the save has to
    // fail. The temporary stream closes at the end of the statement, before the castle starts.
    std::ofstream(fotos / "Quillmoor") << "a file where the album folder should be";
    Arrancar();
    PulsarGif();
    Seconds(4.2);
    // pausarGif is off here, so the worker runs freely and only the end of the save has to be
    // awaited, for at most 1000 frames.
    for (int i = 0; i < 1000 && recorder->saving(); ++i) Frames(1);
    Frames(1);
    EXPECT_EQ(TextoGif(), Record::kFallo);
    Seconds(1);
    // Checked again a second later, because a late progress report must not overwrite the failure
    // message.
    EXPECT_EQ(TextoGif(), Record::kFallo);
    EXPECT_FALSE(record().m_IsSaving);
    PulsarGif();
    EXPECT_TRUE(record().contando) << "the button works again";
}

}  // namespace
}  // namespace qm::test
