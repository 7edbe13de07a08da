#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/XmlElement.h"

struct HttpRequest;
struct HttpResponse;

// Fetches the two configuration files when the boot starts, the common file and the menu-advert
// file of the game's category, side by side, and overwrites AdManager's tunables with their
// values; then fetches the more-games pictures and the menu advert picture. Every failure leaves
// the values as they were (or as far as the file got), logs one line and lets the boot go on.
class XMLReader : public Component {
public:
    // What became of one picture download, for the services dump.
    struct PictureRecord {
        std::string role;  // "menuAd", "moreGames1" ...
        std::string url;
        bool loaded = false;
        bool reused = false;  // the same address earlier in the list: no second download
        int width = 0, height = 0;
        std::string error;
    };

    static inline Ref<XMLReader> instance;

    XmlElement MainNode;
    XmlElement MainMenuAdNode;
    XmlElement MoreGamesNode;
    int NextMGIndex = 0;

    // The file server's base address (http, https or file), or "none" for no network at all.
    // The files' addresses in AdManager are taken relative to it.
    std::string serverBase = "none";
    // The element of the menu-advert file that is this game's own.
    std::string packageName;
    // Push service identifiers read from a file (empty: the built-in ones).
    std::string pushAppId, pushSenderId;
    std::vector<PictureRecord> pictures;

    void Awake() override { instance = this; }
    void Start() override;

    // Both sequences have ended, their pictures included.
    bool sequencesEnded() const { return commonEnded_ && menuAdEnded_ && picturesPending_ == 0; }

    // Apply a parsed file; false when a mandatory value was missing or malformed (the values
    // before it stay applied).
    bool ReadAllCommonXmlData();
    bool ReadMenuAdXmlData();
    void DownloadImg(const std::string& url, int Index);
    int IsFoundMGLink(int Index) const;

private:
    // Asks for the request; the answer reaches `handle` in the frame loop while this reader lives.
    void Fetch(const HttpRequest& request, std::function<void(XMLReader&, const HttpResponse&)> handle);
    void OnReachability(bool reachable);
    void StartCommonSequence();
    void StartMenuAdSequence();
    void OnCommonFile(const HttpResponse& response);
    void OnMenuAdFile(const HttpResponse& response);
    void OnMoreGamesPicture(int Index, const HttpResponse& response);
    void OnMenuAdPicture(const HttpResponse& response);
    void ReadMoreGames();
    void StartPushService();
    // An address from a downloaded file, taken relative to the file it came from; empty (and a
    // log line) when it is refused.
    std::string ResolveFrom(const std::string& fileUrl, const std::string& reference) const;
    std::string FileUrl(const std::string& path) const;

    std::string commonUrl_, menuAdUrl_;
    bool commonEnded_ = false, menuAdEnded_ = false;
    int picturesPending_ = 0;
};
