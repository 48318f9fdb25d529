#pragma once
// The zoom tool's operations the drawings need that the tool does not offer yet, each behind one
// function. Each holds a stand-in on the view until the tool's own operation takes its place.
class TCAD_Document;
class TIntegerList;

// Cancels a running zoom gesture of the document's zoom tool (the tool's Zoom_Cancel).
void ZoomToolCancel(TCAD_Document& aDocument);
// The zoom tool's zoom to the extents of the drawing (Zoom_Alles).
void ZoomToolZoomAll(TCAD_Document& aDocument);
// The zoom tool's zoom to the union of the constructions with these IDs (Zoom_SelectedNew).
void ZoomToolZoomToSelection(TCAD_Document& aDocument, const TIntegerList& aConstructionIDs);
