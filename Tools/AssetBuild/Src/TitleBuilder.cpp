/*
 * Builds the title folder from the assets folder, one kind of content after another, and stops at
 * the first AssetError. Fonts, pictures, scenes, sounds and speech come first, and on the way the
 * names they provide are gathered in the shared inventory. The data files come after them because
 * their checks ask that inventory whether a picture, sound or character exists. Sources that are
 * optional, such as "images.json" or the "scenes" folder, are skipped when missing.
 */
#include "TitleBuilder.h"

#include "AtlasPacker.h"
#include "ChangeItDataCheck.h"
#include "CharacterManifest.h"
#include "FillDataCheck.h"
#include "FilmBuilder.h"
#include "MultipleChoiceDataCheck.h"
#include "Painter.h"
#include "PickerDataCheck.h"
#include "PosterDataCheck.h"
#include "SoundManifest.h"
#include "SpeechBuilder.h"
#include "ToneWriter.h"
#include "ZadPatternDataCheck.h"
#include "ZozPatternDataCheck.h"

#include "Vandrel/Graphics/Texture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace AssetBuild
{

namespace
{
const int AtlasPadding = 1;

// Folders that already exist are no error, so this can be called before every write.
void makeParent(const fs::path& file)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        throw AssetError(file.parent_path().string() + ": cannot be created: " + error.message());
}

void writeBytes(const std::vector<std::uint8_t>& bytes, const fs::path& file)
{
    makeParent(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a write error such as a full disk; left to the destructor it would
    // go unnoticed.
    if (!out.flush())
        throw AssetError(file.string() + ": cannot be written");
}
} // namespace

TitleBuilder::TitleBuilder(std::string assetsDir, std::string titleDir, std::vector<FontCopy> fonts,
                           std::string labelFont)
    : assetsDir(std::move(assetsDir)), titleDir(std::move(titleDir)), fonts(std::move(fonts)),
      labelFont(std::move(labelFont))
{
}

// The order is a rule. The painter is given the label font's path in the title folder, so the
// fonts are copied first, and buildData must follow the steps that fill the inventory, or names
// that do exist would be reported as missing.
void TitleBuilder::build()
{
    copyFonts();
    Painter painter((fs::path(titleDir) / "fonts" / labelFont).string());
    painter.setArtFolder((fs::path(assetsDir) / "art").string());
    buildImages(painter);
    buildScenes(painter);
    // The tone sounds are made first, and their names are handed on so that buildSpeech can refuse
    // a spoken line of the same name.
    buildSpeech(buildSounds());
    buildData();
    FilmBuilder(assetsDir, titleDir, synthesiser, speechWorkDir(titleDir)).build(painter);
}

// The work folder lies beside the title folder, not in it, so raw output and the record stay out
// of the title. "out/title" and "out/title/" both give "out/title.speech": the second has no file
// name, so its parent is taken first.
std::string TitleBuilder::speechWorkDir(const std::string& titleDir)
{
    fs::path title(titleDir);
    if (!title.has_filename())
        title = title.parent_path();
    return title.string() + ".speech";
}

void TitleBuilder::copyFonts()
{
    for (const FontCopy& font : fonts)
    {
        const fs::path target = fs::path(titleDir) / "fonts" / font.name;
        makeParent(target);
        std::error_code error;
        // Without overwrite_existing a second build into the same folder would fail here.
        fs::copy_file(font.source, target, fs::copy_options::overwrite_existing, error);
        if (error)
            throw AssetError(font.source + ": cannot be copied to " + target.string() + ": " + error.message());
    }
}

void TitleBuilder::buildImages(Painter& painter)
{
    const fs::path source = fs::path(assetsDir) / "images.json";
    if (!fs::exists(source))
        return;
    for (const ImageSource& image : Manifest::parseImages(Manifest::readFile(source.string()), source.string()))
    {
        writePng(painter.draw(image.file, image.width, image.height, image.look, ""),
                 (fs::path(titleDir) / image.file).string());
        // The game finds a loose picture under "images/" by the rest of its path.
        const std::string images = "images/";
        // "images/ui/star.png" is recorded as "ui/star.png". A picture outside "images/" is still
        // written but does not enter the inventory, so data files cannot refer to it.
        if (image.file.compare(0, images.size(), images) == 0)
            inventory.pictures.insert(image.file.substr(images.size()));
    }
}

// The names are returned as well as put in the inventory, because the inventory mixes them with
// the spoken lines later.
std::set<std::string> TitleBuilder::buildSounds()
{
    std::set<std::string> names;
    const fs::path source = fs::path(assetsDir) / "audio.json";
    if (!fs::exists(source))
        return names;
    const std::vector<SoundSource> sounds = SoundManifest::parse(Manifest::readFile(source.string()), source.string());
    for (const SoundSource& sound : sounds)
    {
        const fs::path target = fs::path(titleDir) / "audio" / sound.file;
        makeParent(target);
        ToneWriter::write(sound, target.string());
        names.insert(sound.file);
    }
    inventory.sounds.insert(names.begin(), names.end());
    return names;
}

void TitleBuilder::buildSpeech(const std::set<std::string>& soundNames)
{
    const fs::path source = fs::path(assetsDir) / "speech.json";
    if (!fs::exists(source))
        return;
    const SpeechManifest speech = SpeechManifest::parse(Manifest::readFile(source.string()), source.string());
    // Both kinds are written to "audio/", where a spoken line would overwrite the sound of the
    // same name. All lines are tested before any is synthesised.
    for (const SpeechLine& line : speech.getLines())
        if (soundNames.count(line.file))
            throw AssetError(source.string() + ": line \"" + line.file + "\": audio.json makes a sound of that name");
    // Every line is listed, including those SpeechBuilder leaves alone because they have not
    // changed.
    for (const SpeechLine& line : speech.getLines())
        inventory.sounds.insert(line.file);
    SpeechBuilder(synthesiser, (fs::path(titleDir) / "audio").string(), speechWorkDir(titleDir))
        .build(speech.getLines(), source.string());
}

void TitleBuilder::buildScenes(Painter& painter)
{
    const fs::path folder = fs::path(assetsDir) / "scenes";
    if (!fs::is_directory(folder))
        return;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes each build handle the scenes, and
    // meet the first error, in the same order.
    std::sort(files.begin(), files.end());

    CharacterManifest::checkEveryFileHasAScene(assetsDir);
    for (const fs::path& file : files)
    {
        // The file name without ".json" is passed as the scene's name: "menu.json" gives "menu".
        SceneManifest scene =
            Manifest::parseScene(Manifest::readFile(file.string()), file.stem().string(), file.string());
        const CharacterManifest characters = CharacterManifest::load(assetsDir, scene.scene);
        inventory.scenes.insert(scene.scene);
        // Done before addFrames, so the inventory holds the sprites as the scene file lists them,
        // whatever the characters add to the scene afterwards.
        for (const SpriteSource& sprite : scene.sprites)
            inventory.pictures.insert(sprite.name);
        for (const CharacterManifest::Character& character : characters.characters)
            for (const auto& animation : character.animations)
                inventory.characters[character.name].insert(animation.name);
        characters.addFrames(scene);
        // packScene fills both of these, and they must start empty for each scene.
        std::vector<std::pair<std::string, Canvas>> atlases;
        MetadataWriter metadata;
        packScene(scene, painter, atlases, metadata);
        for (const auto& atlas : atlases)
            writePng(atlas.second, (fs::path(titleDir) / "images" / atlas.first).string());
        writeBytes(metadata.bytes(), fs::path(titleDir) / "metadata" / (scene.scene + ".tex"));
        if (!characters.empty())
            writeBytes(characters.characterFile(), fs::path(titleDir) / "metadata" / (scene.scene + ".chr"));
    }
}

void TitleBuilder::buildData()
{
    const fs::path folder = fs::path(assetsDir) / "data";
    if (!fs::is_directory(folder))
        return;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Gives the checks a fixed order, so the same faulty data always reports the same file first.
    std::sort(files.begin(), files.end());
    std::set<std::string> names;
    for (const fs::path& file : files)
    {
        const fs::path relative = fs::relative(file, folder);
        const fs::path target = fs::path(titleDir) / "data" / relative;
        // The checks know a file by its path in the title, such as "data/picker_data.json", while
        // the full source path serves the messages.
        const std::string name = ("data" / relative).string();
        names.insert(name);
        // The first branch that matches takes the file, so the general JSON check has to stay
        // last. "NIS_intro.json" is checked as a script and never reaches checkFillData. A file
        // that no branch takes is copied without a check.
        if (file.extension() == ".json" && file.filename().string().compare(0, 4, "NIS_") == 0)
            inventory.checkScript(file.string(), name);
        else if (name == "data/picker_data.json")
            PickerDataCheck::check(file.string(), name, inventory);
        else if (MultipleChoiceDataCheck::isLevelFile(name))
            MultipleChoiceDataCheck::checkFile(file.string(), name);
        else if (ChangeItDataCheck::isLevelFile(name))
            ChangeItDataCheck::checkFile(file.string(), name);
        else if (PosterDataCheck::isDataFile(name))
            PosterDataCheck::check(file.string(), name, inventory);
        else if (file.extension() == ".json")
            checkFillData(file.string());
        // Reached when the check has passed, so a file that fails is not copied; files handled
        // earlier already are.
        makeParent(target);
        std::error_code error;
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, error);
        if (error)
            throw AssetError(file.string() + ": cannot be copied to " + target.string() + ": " + error.message());
    }
    // These take the full set of names, so they can run only after the loop has seen every file.
    MultipleChoiceDataCheck::checkEveryLevel(names);
    ChangeItDataCheck::checkEveryLevel(names);
}

// Chooses the checks by what the file contains, not by its name alone. A file with both
// "fill_data" and "pattern_data" goes through both, and one with neither passes. The lookups read
// the inventory, which must be complete by now.
void TitleBuilder::checkFillData(const std::string& origin) const
{
    const Json::Value root = Manifest::parseJson(Manifest::readFile(origin), origin);
    // isMember needs an object; a list or a plain value has no members to check.
    if (!root.isObject())
        return;
    const auto hasSound = [&](const std::string& file) { return inventory.sounds.count(file) > 0; };
    const auto hasImage = [&](const std::string& name) { return inventory.pictures.count(name) > 0; };
    if (root.isMember("fill_data"))
        FillDataCheck::check(origin, root, hasSound, hasImage);
    // Each kid's pattern game has its own data: the file says whose it is.
    if (root.isMember("pattern_data") && fs::path(origin).filename() == "zoz_data.json")
        ZozPatternDataCheck::check(origin, root, hasImage);
    else if (root.isMember("pattern_data"))
        ZadPatternDataCheck::check(origin, root, hasSound, hasImage);
}

// Packs a scene's sprites into as many atlases as they need, paints each into its place and writes
// the matching metadata. `packers`, `entries` and `atlases` run in parallel, one element per atlas
// at the same index, so `atlases` must come in empty.
void TitleBuilder::packScene(const SceneManifest& scene, Painter& painter,
                             std::vector<std::pair<std::string, Canvas>>& atlases, MetadataWriter& metadata)
{
    const int size = Manifest::AtlasSize;
    // Large pictures first: they pack tightest while the atlas is empty.
    std::vector<const SpriteSource*> order;
    // Sorting pointers leaves the scene in its own order; they stay valid because the scene is not
    // changed here.
    for (const SpriteSource& sprite : scene.sprites)
        order.push_back(&sprite);
    std::stable_sort(order.begin(), order.end(),
                     [](const SpriteSource* a, const SpriteSource* b)
                     {
                         const int sideA = std::max(a->width, a->height), sideB = std::max(b->width, b->height);
                         // The longer side decides before the area: 100x20 goes ahead of 60x60
                         // although it is smaller, and 100x50 ahead of 100x20. Full ties keep the
                         // scene's order because the sort is stable, so the layout repeats from
                         // build to build.
                         if (sideA != sideB)
                             return sideA > sideB;
                         return a->width * a->height > b->width * b->height;
                     });

    std::vector<AtlasPacker> packers;
    std::vector<std::vector<MetadataWriter::Entry>> entries;
    for (const SpriteSource* sprite : order)
    {
        AtlasPacker::Placement place;
        std::size_t atlas = 0;
        // Each sprite tries the atlases from the first on, so a small one can still fill a gap in
        // atlas 0 after others were opened.
        while (atlas < packers.size() && !packers[atlas].insert(sprite->width, sprite->height, place))
            ++atlas;
        // No open atlas had room. The new one is added to all three lists before the sprite is
        // tried again, which keeps their indexes equal.
        if (atlas == packers.size())
        {
            packers.emplace_back(size, AtlasPadding);
            entries.emplace_back();
            atlases.emplace_back(scene.atlasPrefix + "_" + std::to_string(atlas) + ".png", Canvas(size, size));
            // A sprite refused by an empty atlas would be refused by every further one, so this is
            // an error and not a reason to open another.
            if (!packers.back().insert(sprite->width, sprite->height, place))
                throw AssetError(scene.scene + ": sprite \"" + sprite->name + "\" does not fit an empty atlas");
        }
        atlases[atlas].second.paste(
            painter.draw(sprite->name, sprite->width, sprite->height, sprite->look, sprite->svg), place.x, place.y,
            place.turned);

        MetadataWriter::Entry entry;
        entry.name = sprite->name;
        entry.flags = place.turned ? 1 : 0;
        // The rectangle in the atlas's own orientation: turned, x spans the height.
        entry.x0 = place.x;
        // A 40x10 sprite turned at (5, 7) covers x 5 to 15 and y 7 to 47; unturned it covers x 5
        // to 45 and y 7 to 17.
        entry.x1 = place.x + (place.turned ? sprite->height : sprite->width);
        entry.y0 = place.y;
        entry.y1 = place.y + (place.turned ? sprite->width : sprite->height);
        entry.posX = sprite->posX;
        entry.posY = sprite->posY;
        entries[atlas].push_back(entry);
    }

    // The entries are written atlas by atlas after packing ends, since late sprites may have gone
    // into early atlases. Within an atlas they keep the packing order, not the scene's.
    for (std::size_t atlas = 0; atlas < atlases.size(); ++atlas)
    {
        metadata.beginAtlas(atlases[atlas].first);
        for (const MetadataWriter::Entry& entry : entries[atlas])
            metadata.add(entry);
    }
}

void TitleBuilder::writePng(const Canvas& canvas, const std::string& path)
{
    makeParent(path);
    // The texture keeps the old file on a failed save; removing it first makes
    // a failure visible here.
    std::error_code ignored;
    fs::remove(path, ignored);
    Vandrel::Texture texture(canvas.getWidth(), canvas.getHeight(), Vandrel::PixelFormat::RGBA8888,
                             reinterpret_cast<const char*>(canvas.pixels().data()));
    texture.savePng(path);
    // The result of savePng is not looked at; the file's presence, after the removal above, is the
    // sign that it was saved.
    if (!fs::exists(path))
        throw AssetError(path + ": the PNG cannot be written");
}

} // namespace AssetBuild
