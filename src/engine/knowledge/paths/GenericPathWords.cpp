#include "engine/knowledge/paths/GenericPathWords.h"

// Some words stand twice; the trimmer keeps one of each.
const std::array<Text, 157> GenericPathWords = {
    u"program files", u"program files (x86)", u"programs", u"program", u"file", u"desktop", u"start menu",
    u"recent", u"microsoft", u"files", u"startmenuinternet", u"appdata", u"local", u"locallow", u"roaming",
    u"windows", u"folders", u"appx", u"packagestate", u"windowsapps", u"is1", u"installer cache",
    u"internet explorer", u"quick launch", u"user pinned", u"taskbar", u"cloudstore", u"store",
    u"defaultaccount", u"current", u"dependencies", u"data", u"packagefamily", u"packageuserstatus", u"users\\x",
    u"bundled", u"resources", u"default", u"configuration", u"common files", u"common", u"shared",
    u"thumbnailprovider", u"application", u"vsfilter", u"filter", u"run", u"approved", u"installer",
    u"nativemessaginghosts", u"activatableclasses", u"system", u"currentcontrolset", u"services",
    u"executables", u"policycache", u"neutral", u"yxz26nhyzhsrt", u"contractid", u"featureusage", u"applaunch",
    u"apphost", u"shellex", u"appcompatflags", u"clients", u"name", u"protocol", u"capabilityaccessmanager",
    u"consentstore", u"cellulardata", u"storage", u"families", u"autoplayhandlers", u"handlers",
    u"applicationassociationtoasts", u"package", u"index", u"packagefullname", u"applicationuser",
    u"packagedcom", u"classindex", u"documentation", u"compatibility assistant", u"prefetch", u"tracing",
    u"store", u"settings", u"virtualstore", u"bin", u"lib", u"app", u"loader", u"staterepository", u"search",
    u"cw5n1h2txyewy", u"localstate", u"appiconcache", u"low rights", u"elevationpolicy", u"include",
    u"pushnotifications", u"backup", u"cache", u"paths", u"content type", u"data", u"appbadgeupdated",
    u"packagerepository", u"appmodel", u"apprepository", u"applicationassociationtoasts", u"securitymanager",
    u"capauthz", u"applicationsex", u"repository", u"userdata", u"uninstalltimes", u"registeredapplications",
    u"systemappdata", u"setup", u"appcontainer", u"featureusage", u"appswitched", u"contentdeliverymanager",
    u"suggestedapps", u"friendlytypename", u"copyhookhandlers", u"package cache", u"extensions", u"progids",
    u"packages", u"friendlytypename", u"software", u"userchoice", u"openwithlist", u"clsid", u"progid",
    u"interface", u"typelib", u"appid", u"shellnoroam", u"muicache", u"openwithprogids", u"local settings",
    u"shell", u"open", u"play", u"command", u"defaulticon", u"appusermodelid", u"currentversion", u"products",
    u"features", u"components", u"uninstall", u"explorer", u"fileexts",
};
