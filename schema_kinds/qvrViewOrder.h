// The order in which the script writes the views of a structure: each after the views it
// selects from, since a server refuses a view whose source view does not exist yet.
#pragma once

#include <vector>

class TDbObj;
class TStringList;

// The objects of Views (the structure's sorted view list) with every view after the views
// its DependsOn entries name (a column of a view counting as its view); otherwise in list
// order: of the views that may come next, the first in the list comes first. Views that
// depend on one another in a circle keep list order among themselves.
std::vector<TDbObj*> ViewsInDependencyOrder(const TStringList& Views);
