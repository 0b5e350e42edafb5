#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The text of every key the player reads, in the chosen language ("ko", "en" or "ja"), from the resource
// "Data/Localization": a JSON array of {"key", "ko", "en", "ja"} objects. A key that is not in the table
// reads "NONE"; a row without the language's column reads as the empty string; a later row of a key wins.
class LocalizationManager {
  public:
    // Reads a resource by path ("Data/Localization"); nullopt when it does not exist.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

    static constexpr std::string_view localFilePath = "Data/Localization";

    static LocalizationManager& Instance();

    // Device language (ISO 639 code such as "en", "ja-JP", "de") to table language: "en", "ja", else "ko".
    static std::string ConvertLanguageCode(std::string_view deviceLanguage);
    static bool IsLanguageCode(std::string_view code) { return code == "ko" || code == "en" || code == "ja"; }

    void SetTextSource(TextSource source) { source_ = std::move(source); }

    // Loads the table once; does nothing while it is loaded. A missing resource is logged and leaves the
    // table unloaded; a resource that is not an array of flat objects also sets GetLoadError().
    void InitLocalizationData(std::string_view langCode);
    // Switches language: every key present in the resource gets the new language's text.
    void ReloadLocalizationData(std::string_view langCode);

    const std::string& GetLocal(std::string_view key) const;
    bool IsLoad() const { return isLoad_; }
    const std::string& GetLanguage() const { return lang_; }
    // Why the last load failed on a malformed resource; empty otherwise.
    const std::string& GetLoadError() const { return loadError_; }

  private:
    TextSource source_;
    std::map<std::string, std::string, std::less<>> local_;
    bool isLoad_ = false;
    std::string lang_ = "en";
    std::string loadError_;
};
