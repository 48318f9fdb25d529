#pragma once
// The catalog classes as the foundation knows them: by name only. The foundation never links the catalog;
// a record that refers to a catalog object holds a non-owning pointer.
class TDBRail;
class TDBScrew;
class TDBScrewConnection;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrewslist;
class TDBScrewConnectionlist;
