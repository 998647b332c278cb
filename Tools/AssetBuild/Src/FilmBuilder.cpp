#include "FilmBuilder.h"

#include "Canvas.h"
#include "Figure.h"
#include "FilmWriter.h"
#include "Manifest.h"
#include "Painter.h"
#include "Pose.h"
#include "SoundManifest.h"
#include "SpeechManifest.h"
#include "SpeechSynthesiser.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace AssetBuild
{

namespace
{

Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Color{r, g, b, 255}; }

// `source` over `target` with its top left at (x, y), by the source's alpha; what falls
// off the target is left out.
void drawOver(Canvas& target, const Canvas& source, int x, int y)
{
    for (int sy = std::max(0, -y); sy < source.getHeight() && y + sy < target.getHeight(); ++sy)
        for (int sx = std::max(0, -x); sx < source.getWidth() && x + sx < target.getWidth(); ++sx)
        {
            const Color over = source.get(sx, sy);
            const Color under = target.get(x + sx, y + sy);
            const auto mix = [&](std::uint8_t a, std::uint8_t b)
            { return std::uint8_t((a * over.a + b * (255 - over.a) + 127) / 255); };
            target.set(x + sx, y + sy, rgb(mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)));
        }
}

} // namespace

FilmBuilder::FilmBuilder(std::string assetsDir, std::string titleDir, std::string synthesiser, std::string workDir)
    : assetsDir(std::move(assetsDir)), titleDir(std::move(titleDir)), synthesiser(std::move(synthesiser)),
      workDir(std::move(workDir))
{
}

Canvas FilmBuilder::drawFrame(const FilmSource& film, int index, const std::vector<CharacterManifest::Character>& cast,
                              Painter& painter, int speakingFrames)
{
    const int w = film.width, h = film.height;
    Canvas frame(w, h);
    frame.fill(0, 0, w, h, rgb(31, 59, 99));
    const int floorTop = h * 3 / 4;
    frame.fill(0, floorTop, w, h - floorTop, rgb(46, 125, 50));

    Look title;
    title.fill = Color{0, 0, 0, 0};
    title.label = film.title;
    title.labelColor = rgb(255, 244, 214);
    drawOver(frame, painter.draw(w - 20, h / 4, title), 10, 6);

    // Each of the cast rises from below the picture into its place, one after another,
    // then stands breathing and blinking. In a film with a line the cast say it: they
    // stand in place from the start and move their mouths while it plays.
    const int count = static_cast<int>(cast.size());
    const int figureWidth = w / 5, figureHeight = h * 3 / 8;
    const int firstFrame = film.speech.empty() ? film.frames / 8 : 0;
    const int stepFrames = std::max(1, film.frames / 6);
    for (int k = 0; k < count; ++k)
    {
        const CharacterManifest::Character& member = cast[static_cast<std::size_t>(k)];
        const int start = firstFrame + k * stepFrames / 2;
        const int progress = film.speech.empty() ? std::min(std::max(index - start, 0), stepFrames) : stepFrames;
        const int rest = floorTop - figureHeight + figureHeight / 4;
        const int y = h + (rest - h) * progress / stepFrames;
        const int x = w * (2 * k + 1) / (2 * count) - figureWidth / 2;
        // Every figure blinks now and then, each at its own moment.
        const int beat = (index + 5 * k) % 30;
        const Pose pose = index < speakingFrames ? Pose::of("lipflap", index % 3 + 1, 3)
                          : beat < 2             ? Pose::of("blink", beat + 1, 2)
                                                 : Pose::of("idle", (index / 6) % 4 + 1, 4);
        Look look = member.figure.look;
        look.label.clear();
        drawOver(frame,
                 painter.draw("", figureWidth, figureHeight, look,
                              member.art.svg(figureWidth, figureHeight, member.figure.look, pose)),
                 x, y);
    }
    return frame;
}

void FilmBuilder::build(Painter& painter) const
{
    const fs::path source = fs::path(assetsDir) / "films.json";
    if (!fs::exists(source))
        return;
    const std::vector<FilmSource> films = FilmManifest::parse(Manifest::readFile(source.string()), source.string());
    const fs::path speechSource = fs::path(assetsDir) / "speech.json";
    std::optional<SpeechManifest> speech; // read once, by the first film that speaks
    for (const FilmSource& film : films)
    {
        const std::string where = source.string() + ": film \"" + film.file + "\"";
        std::vector<CharacterManifest::Character> cast;
        if (!film.cast.empty())
        {
            cast = CharacterManifest::load(assetsDir, film.cast).characters;
            if (cast.empty())
                throw AssetError(where + ": its cast \"" + film.cast + "\" has no \"characters/" + film.cast +
                                 ".json\" with characters");
        }
        FilmWriter writer(film.width, film.height, film.framesPerSecond);
        int speakingFrames = 0;
        if (!film.speech.empty())
        {
            // The film's voice is the one the speech manifest gives its file name.
            if (!speech)
            {
                if (!fs::exists(speechSource))
                    throw AssetError(where + ": a spoken line needs " + speechSource.string() + " for its voice");
                speech = SpeechManifest::parse(Manifest::readFile(speechSource.string()), speechSource.string());
            }
            SpeechLine line{film.file, film.speech, speech->speakerFor(film.file, where)};
            std::error_code ignored; // a folder that cannot be made fails the synthesis, with its message
            fs::create_directories(workDir, ignored);
            std::vector<float> sound = SpeechSynthesiser(synthesiser, workDir).synthesise(line, where);
            // The frames shown while the line plays, the last one started included.
            speakingFrames = static_cast<int>(
                (static_cast<long long>(sound.size()) * film.framesPerSecond + SoundManifest::Rate - 1) /
                SoundManifest::Rate);
            writer.setSound(std::move(sound), SoundManifest::Rate);
        }
        for (int i = 0; i < film.frames; ++i)
            writer.addFrame(drawFrame(film, i, cast, painter, speakingFrames).pixels());
        writer.write((fs::path(titleDir) / film.file).string());
    }
}

} // namespace AssetBuild
