/*
 * Parses the JSON list of sounds into SoundSource records and refuses the whole list at the first
 * entry that breaks a rule. parse() settles each entry's name first, with checkFileName() and a
 * set of the names seen, then parseEntry() checks the other fields and parse() puts the name into
 * the result. Messages carry the origin, the entry's number counted from 1 and its name.
 */
#include "SoundManifest.h"

#include "Manifest.h"

#include <json/json.h>

#include <set>

namespace AssetBuild
{

namespace
{
const int LongestMilliseconds = 60000;

bool endsWith(const std::string& text, const std::string& tail)
{
    // Strictly longer, so a bare ".ogg" does not count. The size test also has to come first, or
    // the subtraction would wrap below 0 for a short text.
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

double frequency(const Json::Value& value, const std::string& where)
{
    // Below the Nyquist limit of the output rate, or the note aliases.
    if (!value.isNumeric() || value.asDouble() <= 0.0 || value.asDouble() >= SoundManifest::Rate / 2)
        throw AssetError(where + ": a frequency must be a number of Hz above 0 and below " +
                         std::to_string(SoundManifest::Rate / 2));
    return value.asDouble();
}

SoundSource parseEntry(const Json::Value& entry, const std::string& where)
{
    if (!entry.isObject())
        throw AssetError(where + ": must be an object");
    // Refusing unknown keys catches a misspelt field by its own name.
    for (const std::string& key : entry.getMemberNames())
        if (key != "file" && key != "ms" && key != "volume" && key != "frequency" && key != "notes")
            throw AssetError(where + ": unknown field \"" + key + "\"");
    SoundSource sound;
    // A missing or fractional "ms" becomes 0 and so fails the same test as a length out of range.
    const int lengthMs = entry["ms"].isInt() ? entry["ms"].asInt() : 0;
    if (lengthMs <= 0 || lengthMs > LongestMilliseconds)
        throw AssetError(where + ": \"ms\" must be a whole number from 1 to " + std::to_string(LongestMilliseconds));
    sound.milliseconds = lengthMs;
    // There is no default: a missing volume reads as null, which is not numeric, and is refused.
    const Json::Value& volume = entry["volume"];
    if (!volume.isNumeric() || volume.asDouble() < 0.0 || volume.asDouble() > 1.0)
        throw AssetError(where + ": \"volume\" must be a number from 0 to 1");
    sound.volume = volume.asDouble();

    const bool hasFrequency = entry.isMember("frequency");
    const bool hasNotes = entry.isMember("notes");
    if (hasFrequency && hasNotes)
        throw AssetError(where + ": give \"frequency\" or \"notes\", not both");
    // A single frequency becomes a list of one note, so both spellings end up in `notes`.
    if (hasFrequency)
        sound.notes.push_back(frequency(entry["frequency"], where));
    if (hasNotes)
    {
        const Json::Value& notes = entry["notes"];
        if (!notes.isArray() || notes.empty())
            throw AssetError(where + ": \"notes\" must be a non-empty list of frequencies");
        for (const Json::Value& note : notes)
            sound.notes.push_back(frequency(note, where));
    }
    // Silence is written as a volume of 0, the one case in which both note fields may be left out.
    if (sound.notes.empty() && sound.volume > 0.0)
        throw AssetError(where + ": a sound with a volume needs \"frequency\" or \"notes\"");
    return sound;
}
} // namespace

std::vector<SoundSource> SoundManifest::parse(const std::string& json, const std::string& origin)
{
    const Json::Value root = Manifest::parseJson(json, origin);
    if (!root["sounds"].isArray())
        throw AssetError(origin + ": \"sounds\" must be a list");

    std::vector<SoundSource> sounds;
    std::set<std::string> names;
    const Json::Value& list = root["sounds"];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& file = list[i]["file"];
        const std::string name = list[i].isObject() && file.isString() ? file.asString() : "";
        const std::string where = origin + ": sound " + std::to_string(i + 1) + " \"" + name + "\"";
        // Also refuses the empty name that a missing "file", or one that is not a string, was
        // turned into.
        checkFileName(name, where);
        // insert() reports false for a name already in the set. Names are compared exactly, so
        // "A.ogg" and "a.ogg" are two sounds.
        if (!names.insert(name).second)
            throw AssetError(where + ": duplicate sound name");
        SoundSource sound = parseEntry(list[i], where);
        sound.file = name;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

void SoundManifest::checkFileName(const std::string& name, const std::string& where)
{
    // Both kinds of separator are refused, so a name cannot point into another folder. The endings
    // are matched in lower case only, so "a.OGG" is refused.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        (!endsWith(name, ".ogg") && !endsWith(name, ".wav")))
        throw AssetError(where + ": \"file\" must be a plain file name ending in .ogg or .wav");
}

} // namespace AssetBuild
