/*
 * Turns the text of the film list into checked FilmSource values and stops at the first problem.
 * parse walks the entries in order and sends single values through wholeNumber and text, which
 * either return a usable value or throw. An optional key that is absent keeps the default set in
 * FilmSource.
 */
#include "FilmManifest.h"

#include "Manifest.h"

#include <json/json.h>

#include <set>

namespace AssetBuild
{

namespace
{
int wholeNumber(const Json::Value& value, int lowest, int highest, const std::string& what, const std::string& where)
{
    // Both bounds are accepted. isInt is tested first because asInt on a text or list would throw
    // the library's own exception, without `what` and `where`.
    if (!value.isInt() || value.asInt() < lowest || value.asInt() > highest)
        throw AssetError(where + ": " + what + " must be a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest));
    return value.asInt();
}

std::string text(const Json::Value& value, const std::string& what, const std::string& where)
{
    // A missing key arrives as null and fails isString, so required keys need no isMember test.
    // Text made only of spaces and newlines counts as empty; other text is returned untrimmed.
    if (!value.isString() || value.asString().find_first_not_of(" \n") == std::string::npos)
        throw AssetError(where + ": " + what + " must be a text that is not empty");
    return value.asString();
}
} // namespace

std::vector<FilmSource> FilmManifest::parse(const std::string& json, const std::string& origin)
{
    const Json::Value root = Manifest::parseJson(json, origin);
    // Comparing the whole list of names refuses a missing key and an extra one together.
    if (root.getMemberNames() != std::vector<std::string>{"films"} || !root["films"].isArray())
        throw AssetError(origin + ": the manifest holds one key, \"films\", a list");
    std::vector<FilmSource> films;
    std::set<std::string> names;
    for (Json::ArrayIndex i = 0; i < root["films"].size(); ++i)
    {
        const Json::Value& entry = root["films"][i];
        std::string where = origin + ": film " + std::to_string(i + 1);
        if (!entry.isObject())
            throw AssetError(where + ": must be an object");
        FilmSource film;
        film.file = text(entry["file"], "\"file\"", where);
        where += " \"" + film.file + "\"";
        // The length is tested before size() - 4 is used, which would wrap round on a shorter
        // name. "a.ogg" passes with 5 characters, ".ogg" alone fails.
        if (film.file.find('/') != std::string::npos || film.file.size() < 5 ||
            film.file.compare(film.file.size() - 4, 4, ".ogg") != 0)
            throw AssetError(where + ": \"file\" must be a plain file name ending in \".ogg\"");
        // `names` lasts over all entries, since two films of one name would be written to the same
        // path.
        if (!names.insert(film.file).second)
            throw AssetError(where + ": duplicate film name");
        // Refusing unknown keys stops a misspelt optional key from silently leaving its default.
        for (const std::string& key : entry.getMemberNames())
            if (key != "file" && key != "title" && key != "size" && key != "fps" && key != "frames" &&
                key != "speech" && key != "cast")
                throw AssetError(where + ": unknown field \"" + key + "\"");
        film.title = text(entry["title"], "\"title\"", where);
        if (entry.isMember("size"))
        {
            const Json::Value& size = entry["size"];
            if (!size.isArray() || size.size() != 2)
                throw AssetError(where + ": \"size\" must be [width, height]");
            film.width = wholeNumber(size[0], 16, 640, "the width", where);
            film.height = wholeNumber(size[1], 16, 480, "the height", where);
            // FilmWriter's constructor refuses other sizes; here the message can name the film.
            if (film.width % 16 != 0 || film.height % 16 != 0)
                throw AssetError(where + ": \"size\" must be multiples of 16");
        }
        if (entry.isMember("fps"))
            film.framesPerSecond = wholeNumber(entry["fps"], 1, 60, "\"fps\"", where);
        if (entry.isMember("frames"))
            film.frames = wholeNumber(entry["frames"], 1, 3600, "\"frames\"", where);
        if (entry.isMember("speech"))
            film.speech = text(entry["speech"], "\"speech\"", where);
        if (entry.isMember("cast"))
        {
            film.cast = text(entry["cast"], "\"cast\"", where);
            if (film.cast.find_first_of("/\\.") != std::string::npos)
                throw AssetError(where + ": \"cast\" must be a scene name, without a folder or extension");
        }
        films.push_back(film);
    }
    return films;
}

} // namespace AssetBuild
