// The carrier map loaded from the method database's current carrier through the connection (a
// file of its own, so that the map's geometry builds without the client layer).
#include <correlation-module/carrier_map.h>

#include <correlation-module/fcs_data_server.h>

namespace fluctor {

void CCarrierMap::Load(CFcsDataServer& server) {
    Load(CFcsDataServer::ReadCarrierGeometry(server.MethodDatabase().SampleCarrier()));
}

} // namespace fluctor
