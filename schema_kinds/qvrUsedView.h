// The step that procedures and views share before they are created: the views they use
// must exist, and must hold the definition of the source structure.
#pragma once

#include <string>

class TCustomObjs;
class TDbObj;
class TViwData;

// Looks a view up by Key in one structure; null when it is not there.
using TFindView = TViwData* (*)(TCustomObjs* Objs, const std::string& Key);

// Creates Used where it does not exist; then, where the source and target structures both
// hold it (found through Find by Key) with different loaded definitions, drops the target's
// and creates the source's. The notes go into User's script, each ending in Names.
void CreateOrReplaceUsedView(TDbObj& User, TViwData* Used, const std::string& Names, TFindView Find,
                             const std::string& Key);
